#include "core/DirectoryPath.h"

#include "core/PathSeparators.h"

namespace
{
bool IsSeparator(wxUniChar c, wxPathFormat format)
{
    return format == wxPATH_DOS ? IsPathSeparator(c) : c == '/';
}

// The component of `path` that begins at `start`, with `start` moved past it and
// past the separator that ends it.
wxString NextComponent(const wxString& path, size_t& start, wxPathFormat format)
{
    size_t end = start;
    while (end < path.length() && !IsSeparator(path[end], format))
        ++end;
    const wxString component = path.substr(start, end - start);
    start = end < path.length() ? end + 1 : end;
    return component;
}

bool IsDriveLetter(wxUniChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The root of a Windows path, with `start` moved to where its levels begin.
wxString WindowsRoot(const wxString& path, size_t& start)
{
    const auto separatorAt = [&path](size_t at)
    { return at < path.length() && IsSeparator(path[at], wxPATH_DOS); };
    if (separatorAt(0) && separatorAt(1))
    {
        start = 2;
        wxString root = "\\\\";
        // "\\?\" and "\\.\" name a volume or a share in the system's own form.
        if (path.length() > 3 && (path[2] == '?' || path[2] == '.') && separatorAt(3))
        {
            root << path[2] << '\\';
            start = 4;
            const wxString volume = NextComponent(path, start, wxPATH_DOS);
            root << volume << '\\';
            if (!volume.IsSameAs("UNC", false))
                return root;
        }
        const wxString server = NextComponent(path, start, wxPATH_DOS);
        const wxString share = NextComponent(path, start, wxPATH_DOS);
        root << server << '\\';
        if (!share.empty())
            root << share << '\\';
        return root;
    }
    if (path.length() >= 2 && IsDriveLetter(path[0]) && path[1] == ':')
    {
        start = separatorAt(2) ? 3 : 2;
        return path.Left(2) + (separatorAt(2) ? "\\" : "");
    }
    if (separatorAt(0))
    {
        start = 1;
        return "\\";
    }
    return wxString();
}
} // namespace

DirectoryPath SplitDirectoryPath(const wxString& path, wxPathFormat format)
{
    format = wxFileName::GetFormat(format);
    DirectoryPath split;
    size_t start = 0;
    if (format == wxPATH_DOS)
    {
        split.root = WindowsRoot(path, start);
    }
    else if (!path.empty() && path[0] == '/')
    {
        split.root = "/";
        start = 1;
    }

    // The part after the last separator is a file name, not a level.
    size_t end = path.length();
    while (end > start && !IsSeparator(path[end - 1], format))
        --end;
    while (start < end)
    {
        const wxString level = NextComponent(path, start, format);
        if (!level.empty())
            split.levels.push_back(level);
    }
    return split;
}
