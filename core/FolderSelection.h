#ifndef BMUNPACK_CORE_FOLDERSELECTION_H
#define BMUNPACK_CORE_FOLDERSELECTION_H

#include <wx/string.h>

// Entry names are read as a Windows path reads them, on every platform: "/" and "\"
// both separate levels, and IsSafeRelativeName decides which ones stay below the
// folder they are extracted into.

// One entry's name, judged once for every folder that a run extracts.
struct EntryPath
{
    explicit EntryPath(const wxString& dosName);

    wxString name;      // wxPATH_DOS form
    bool safe;          // IsSafeRelativeName(name)
    wxString directory; // of a safe name: its directory levels joined with "\"
};

// The levels of a folder named in a descriptor ("/" or "\" between them), joined with
// "\": two names with the same levels select the same entries.
wxString FolderLevelsOf(const wxString& folder);

// Which entries of a pack belong to one named folder, and where each one goes.
class FolderSelection
{
public:
    // `folder` is the folder's name inside the archive ("/" or "\" between levels);
    // `targetBase` receives its contents. With `keepFullNames` an entry keeps its
    // whole name below `targetBase` instead of the part after the folder.
    FolderSelection(const wxString& folder, const wxString& targetBase, bool keepFullNames);

    // True when the entry lies in the folder and its target stays below the target
    // base.
    bool Holds(const EntryPath& entry) const;

    // Where the entry named `name` (wxPATH_DOS form) goes: the target base, "/", and
    // the entry's name after the folder, with native separators. Only meaningful when
    // the entry is held.
    wxString TargetOf(const wxString& name) const;

    // The folder's levels joined with "\", as EntryPath::directory gives them.
    const wxString& FolderPath() const { return m_folderPath; }

private:
    wxString m_folderPath;   // the folder's levels joined with "\"
    wxString m_folderPrefix; // m_folderPath and "\"
    wxString m_targetBase;
    bool m_keepFullNames;
};

#endif
