#ifndef BMUNPACK_CORE_UNPACKERCORE_H
#define BMUNPACK_CORE_UNPACKERCORE_H

#include <wx/arrstr.h>
#include <wx/string.h>

// Drives one install: holds the four installer settings and runs the unpacking.
// Its members live in one file per concern:
//   UnPackerCore.cpp     construction and Init
//   UnpackingRun.cpp     Unpack, the run from the registry to the last folder
//   RegistryLookups.cpp  GetThemesPath, GetInstalledVersion, GetDocumentsFolder
//   VersionChecks.cpp    CheckAppVersion, IsPackageVersionSupported
class UnPackerCore
{
public:
    UnPackerCore();

    // Stores the four installer settings, in the settings file's order.
    void Init(const wxString& setting1, const wxString& themesKey, const wxString& versionKey,
              const wxString& productName);

    // Installs the pack at `packPath` and returns an UnpackResult. Appends one entry
    // per theme to `installedPacks`, leaves `spareList` alone, and fills `themesPath`
    // and `lvfFolder` with the folders that received the pack.
    virtual int Unpack(const wxString& packPath, wxArrayString& installedPacks,
                       wxArrayString& spareList, wxString& themesPath, wxString& lvfFolder);

    // Registry lookups. GetThemesPath and GetInstalledVersion read "ThemesPath" and "Version"
    // of the key that m_themesKey and m_versionKey name below the maker's key (its Wow6432Node
    // form when the architecture name contains "64"): false, with `out` untouched, when that key
    // does not exist, else true. GetDocumentsFolder reads "Personal" of the current user's shell
    // folders and is always true. A value that is not read leaves `out` as it was; the registry
    // layer logs why.
    bool GetThemesPath(wxString& out);
    bool GetInstalledVersion(wxString& out);
    bool GetDocumentsFolder(wxString& out);

    // Version checks. CheckAppVersion is true when the installed version lies between the two
    // bounds, both included, comparing the numbers that "2.5" -> 205, "2.10" -> 210 and "2" -> 2
    // illustrate; false also when the version key does not exist. IsPackageVersionSupported is
    // true for exactly 1.0.
    bool CheckAppVersion(wxString minVersion, wxString maxVersion);
    bool IsPackageVersionSupported(double version);

    // The four installer settings as Init stored them.
    const wxString& GetSetting1() const { return m_setting1; }
    const wxString& GetThemesKey() const { return m_themesKey; }
    const wxString& GetVersionKey() const { return m_versionKey; }
    const wxString& GetProductName() const { return m_productName; }

private:
    wxString m_setting1;
    wxString m_themesKey;
    wxString m_versionKey;
    wxString m_productName;
};

#endif
