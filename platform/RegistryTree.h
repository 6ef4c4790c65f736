#ifndef BMUNPACK_PLATFORM_REGISTRYTREE_H
#define BMUNPACK_PLATFORM_REGISTRYTREE_H

#include <map>
#include <wx/string.h>

// One value of a key in the registry store.
struct RegistryValue
{
    enum class Kind
    {
        Text,           // read as stored
        Expandable,     // %VARIABLE% references are replaced when read
        DocumentsFolder // the user's Documents folder, taken when read
    };

    Kind kind = Kind::Text;
    wxString text;
};

// The keys and values read from a registry store. Keys are named by their full paths with the
// root's full name (RegistryKeyPath::GetPath); keys and value names compare without regard to
// case. A key exists when it or any key below it has been opened.
class RegistryTree
{
public:
    using Values = std::map<wxString, RegistryValue>;

    void OpenKey(const wxString& key);

    // Removes the key, its values and every key below it.
    void DeleteKey(const wxString& key);

    // The key must have been opened.
    void SetValue(const wxString& key, const wxString& name, const RegistryValue& value);
    void DeleteValue(const wxString& key, const wxString& name);

    bool HasKey(const wxString& key) const;

    // The value, or nullptr when the key or the value is missing.
    const RegistryValue* FindValue(const wxString& key, const wxString& name) const;

    // Every key that was opened, with its values, named as they compare: in lower case.
    const std::map<wxString, Values>& Keys() const { return m_keys; }

private:
    std::map<wxString, Values> m_keys;
};

#endif
