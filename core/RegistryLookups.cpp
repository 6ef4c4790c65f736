#include "core/RegistryLookups.h"

#include "core/UnPackerCore.h"
#include "platform/Architecture.h"
#include "platform/Registry.h"

namespace
{
const char kMakerKey64[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Brakmoor Software, Inc.\\";
const char kMakerKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Brakmoor Software, Inc.\\";
const char kShellFoldersKey[] =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

bool ReadMakerValue(const wxString& subKey, const wxString& valueName, wxString& out)
{
    // The architecture is taken anew at each call, so that nothing about the system
    // is cached.
    const RegistryKey key(MakerKeyFor(GetArchitectureName()) + subKey);
    if (!key.Exists())
        return false;
    // A missing value is the caller's to notice: `out` keeps what it held.
    key.QueryValue(valueName, out, false);
    return true;
}
} // namespace

wxString MakerKeyFor(const wxString& architectureName)
{
    return architectureName.Contains("64") ? kMakerKey64 : kMakerKey;
}

bool UnPackerCore::GetThemesPath(wxString& out)
{
    return ReadMakerValue(m_themesKey, "ThemesPath", out);
}

bool UnPackerCore::GetInstalledVersion(wxString& out)
{
    return ReadMakerValue(m_versionKey, "Version", out);
}

bool UnPackerCore::GetDocumentsFolder(wxString& out)
{
    const RegistryKey key(kShellFoldersKey);
    key.QueryValue("Personal", out, false);
    return true;
}
