#include "core/FolderSelection.h"

#include "core/PathSeparators.h"
#include "core/RelativeName.h"

#include <wx/filename.h>

namespace
{
// Calls `level` for each non-empty level of `path`, until it answers false.
template <typename Visit> bool EveryLevel(const wxString& path, Visit level)
{
    size_t start = 0;
    while (start < path.length())
    {
        size_t end = path.find_first_of(kPathSeparators, start);
        if (end == wxString::npos)
            end = path.length();
        if (end > start && !level(path.substr(start, end - start)))
            return false;
        start = end + 1;
    }
    return true;
}

// The non-empty levels of `path`, joined with "\".
wxString JoinedLevels(const wxString& path)
{
    wxString joined;
    EveryLevel(path,
               [&joined](const wxString& level)
               {
                   if (!joined.empty())
                       joined += '\\';
                   joined += level;
                   return true;
               });
    return joined;
}

// The directory part of a name that does not begin with a separator and names no
// volume, as wxFileName's GetPath gives it: the levels before the last separator,
// empty ones dropped, joined with "\".
wxString DirectoryOfRelativeName(const wxString& name)
{
    const size_t last = name.find_last_of(kPathSeparators);
    return last == wxString::npos ? wxString() : JoinedLevels(name.Left(last));
}
} // namespace

wxString FolderLevelsOf(const wxString& folder)
{
    // A name that begins with a separator or holds a colon is left to wxFileName, whose
    // reading of volumes and roots this follows; the rest, read the same way, is
    // joined here, many times faster: a descriptor may name a million folders.
    if (folder.empty() || IsPathSeparator(folder[0]) || folder.find(':') != wxString::npos)
        return wxFileName(folder + "\\", wxPATH_DOS).GetPath(wxPATH_GET_VOLUME, wxPATH_DOS);
    return JoinedLevels(folder);
}

EntryPath::EntryPath(const wxString& dosName)
    : name(dosName), safe(IsSafeRelativeName(dosName)),
      directory(safe ? DirectoryOfRelativeName(dosName) : wxString())
{
}

FolderSelection::FolderSelection(const wxString& folder, const wxString& targetBase,
                                 bool keepFullNames)
    : m_folderPath(FolderLevelsOf(folder)), m_folderPrefix(m_folderPath + "\\"),
      m_targetBase(targetBase), m_keepFullNames(keepFullNames)
{
}

bool FolderSelection::Holds(const EntryPath& entry) const
{
    if (!entry.safe)
        return false;
    if (entry.directory != m_folderPath && !entry.directory.StartsWith(m_folderPrefix))
        return false;
    // The part after the folder is cut by length, so doubled separators in the name
    // can shift the cut into a level; the part that is joined must be safe too.
    return m_keepFullNames || !HasParentLevel(entry.name.Mid(m_folderPath.length() + 1));
}

wxString FolderSelection::TargetOf(const wxString& name) const
{
    wxString rest = m_keepFullNames ? name : name.Mid(m_folderPath.length() + 1);
    rest.Replace(wxString(wxFILE_SEP_PATH_DOS), wxString(wxFILE_SEP_PATH));
    return m_targetBase + "/" + rest;
}
