#ifndef BMUNPACK_PLATFORM_REGISTRY_H
#define BMUNPACK_PLATFORM_REGISTRY_H

#include <wx/string.h>

// One key of the system registry, read only, named by its full path.
//
// The path is the root's name ("HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER", or their
// short forms "HKLM" and "HKCU"), a backslash and the path below the root. As on
// Windows, one backslash at the end of the path is ignored, and key paths and value
// names compare without regard to case.
//
// On Windows this is the system registry, through wxRegKey. Elsewhere it is a registry
// store, a file in the format that regedit exports, so that a store can be made by
// exporting the keys on Windows:
// - the file that BMUNPACK_REGISTRY names, when that is set and not empty;
// - else $XDG_CONFIG_HOME/bmunpack/registry.reg ($HOME/.config when XDG_CONFIG_HOME
//   is not set).
// The store is read at each operation, so a store written before a call is what the
// call sees; a problem in it is reported once, when its content is first read. Without
// a store, or when the store names no such key, the current user's shell-folders key
// holds "Personal", the user's Documents folder as wxStandardPaths gives it: a system
// without a registry still has a Documents folder to install into.
class RegistryKey
{
public:
    // Names the key; nothing is opened or read yet.
    explicit RegistryKey(const wxString& fullPath);

    // True when the key exists and can be opened for reading. Reports nothing.
    bool Exists() const;

    // Puts the text of the value `name` (empty: the key's default value) into `out`: a
    // string as stored, an expandable string with its %VARIABLE% references replaced
    // unless `raw`, and an empty text for a value of length zero.
    // False, with `out` as it was and an error logged in the toolkit's own words on
    // Windows, so that a user reads the same message on every system, when:
    // - the key cannot be opened ("Can't open registry key '%s'");
    // - the key has no such value ("Can't read value of '%s'").
    bool QueryValue(const wxString& name, wxString& out, bool raw = false) const;

private:
    wxString m_path;
};

#endif
