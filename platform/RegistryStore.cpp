#include "platform/Registry.h"
#include "platform/RegistryKeyPath.h"
#include "platform/RegistryStoreParser.h"
#include "platform/RegistryTree.h"

#include <string>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace
{
// The Windows error code for a key or value that is not there (ERROR_FILE_NOT_FOUND); the
// toolkit's messages carry it.
constexpr long kNotFound = 2;

// Far beyond any real export of an application's keys; a bigger file is refused rather than
// exhausting memory.
constexpr size_t kMaxStoreBytes = 64 * 1024 * 1024;

enum class StoreState
{
    Missing,
    Read,
    Unreadable,
    TooLarge
};

wxString StorePath()
{
    wxString path;
    if (wxGetEnv("BMUNPACK_REGISTRY", &path) && !path.empty())
        return path;
    wxString configHome;
    if (!wxGetEnv("XDG_CONFIG_HOME", &configHome) || configHome.empty())
        configHome = wxGetHomeDir() + "/.config";
    return configHome + "/bmunpack/registry.reg";
}

StoreState ReadStore(const wxString& path, std::string& content)
{
    content.clear();
    if (!wxFileName::Exists(path))
        return StoreState::Missing;

    // The one report of a store that cannot be read is ours, not the file layer's.
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return StoreState::Unreadable;
    char buffer[64 * 1024];
    for (;;)
    {
        const size_t count = file.Read(buffer, sizeof buffer);
        if (content.size() + count > kMaxStoreBytes)
            return StoreState::TooLarge;
        content.append(buffer, count);
        if (count < sizeof buffer)
            break;
    }
    return file.Error() ? StoreState::Unreadable : StoreState::Read;
}

// The store as it was last read. It is parsed again only when its path or content changed, so
// that each problem in it is reported once.
struct StoreSnapshot
{
    bool valid = false;
    wxString path;
    StoreState state = StoreState::Missing;
    std::string content;
    RegistryTree tree;
};

const RegistryTree& CurrentTree()
{
    static StoreSnapshot s_snapshot;

    const wxString path = StorePath();
    std::string content;
    const StoreState state = ReadStore(path, content);
    if (s_snapshot.valid && s_snapshot.path == path && s_snapshot.state == state &&
        s_snapshot.content == content)
        return s_snapshot.tree;

    if (state == StoreState::Unreadable)
        wxLogError(_("Can't read the registry store '%s'."), path);
    else if (state == StoreState::TooLarge)
        wxLogError(_("The registry store '%s' is larger than %zu bytes and is not read."), path,
                   kMaxStoreBytes);

    RegistryStoreParser parser(path);
    s_snapshot.tree = parser.Parse(state == StoreState::Read ? content : std::string());
    s_snapshot.valid = true;
    s_snapshot.path = path;
    s_snapshot.state = state;
    s_snapshot.content.swap(content);
    return s_snapshot.tree;
}

// Replaces each %NAME% by the environment variable NAME, as Windows expands a registry value;
// a reference to a variable that is not set stays as written.
wxString ExpandVariables(const wxString& text)
{
    wxString expanded;
    size_t pos = 0;
    while (pos < text.length())
    {
        const size_t open = text.find('%', pos);
        if (open == wxString::npos)
        {
            expanded += text.substr(pos);
            break;
        }
        expanded += text.substr(pos, open - pos);
        const size_t close = text.find('%', open + 1);
        if (close == wxString::npos)
        {
            expanded += text.substr(open);
            break;
        }
        const wxString name = text.substr(open + 1, close - open - 1);
        wxString value;
        if (!name.empty() && wxGetEnv(name, &value))
        {
            expanded += value;
            pos = close + 1;
        }
        else
        {
            // The closing '%' may open the next reference.
            expanded += text.substr(open, close - open);
            pos = close;
        }
    }
    return expanded;
}

wxString TextOf(const RegistryValue& value, bool raw)
{
    switch (value.kind)
    {
    case RegistryValue::Kind::Expandable:
        return raw ? value.text : ExpandVariables(value.text);
    case RegistryValue::Kind::DocumentsFolder:
        return wxStandardPaths::Get().GetDocumentsDir();
    case RegistryValue::Kind::Text:
        break;
    }
    return value.text;
}

bool KeyExists(const RegistryTree& tree, const RegistryKeyPath& path)
{
    // A root always exists, as on Windows.
    return path.IsValid() && (path.IsRoot() || tree.HasKey(path.GetPath()));
}
} // namespace

RegistryKey::RegistryKey(const wxString& fullPath) : m_path(fullPath) {}

bool RegistryKey::Exists() const
{
    return KeyExists(CurrentTree(), RegistryKeyPath(m_path));
}

bool RegistryKey::QueryValue(const wxString& name, wxString& out, bool raw) const
{
    const RegistryTree& tree = CurrentTree();
    const RegistryKeyPath path(m_path);
    const wxString valueName = name.empty() ? path.GetName() : path.GetName() + '\\' + name;
    if (!KeyExists(tree, path))
    {
        wxLogSysError(kNotFound, _("Can't open registry key '%s'"), path.GetName());
        wxLogSysError(kNotFound, _("Can't read value of '%s'"), valueName);
        return false;
    }
    const RegistryValue* value = tree.FindValue(path.GetPath(), name);
    if (!value)
    {
        wxLogSysError(kNotFound, _("Can't read value of '%s'"), valueName);
        return false;
    }
    out = TextOf(*value, raw);
    return true;
}
