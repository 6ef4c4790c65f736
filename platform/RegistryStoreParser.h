#ifndef BMUNPACK_PLATFORM_REGISTRYSTOREPARSER_H
#define BMUNPACK_PLATFORM_REGISTRYSTOREPARSER_H

#include "platform/RegistryKeyPath.h"
#include "platform/RegistryTree.h"

#include <string>
#include <wx/string.h>

// Reads a registry store, a file in the format that regedit exports, into a RegistryTree.
//
// The content is UTF-16LE after its byte-order mark, else UTF-8 (with or without a mark). The
// first line is "Windows Registry Editor Version 5.00" or "REGEDIT4". Then, line by line:
// [KEY] opens a key and [-KEY] deletes it with every key below it (roots HKEY_LOCAL_MACHINE,
// HKEY_CURRENT_USER, HKLM, HKCU); "Name"="text" (escapes \\ and \"; no NUL in either quoted
// text) and @="text" set a string;
// "Name"=dword:0000000a sets the text of the number; "Name"=hex(2):41,00,00,00 sets an
// expandable string and other hex(N): or hex: data the text of its bytes, both read as UTF-16LE
// up to the first NUL, continued on the next line after a trailing backslash; "Name"=- deletes
// the value. Lines starting with ';' and blank lines are skipped.
//
// The tree starts with the current user's shell-folders key holding "Personal" (the user's
// Documents folder); the first line that opens that key or a key below it, or deletes that key
// or a key above it, drops that default, so that the store decides.
//
// Each line that does not parse is skipped and logs one error naming the store and the line's
// number; a content whose first line is not a header logs one error and adds nothing. Runs in
// time linear in the content (times the logarithm of the number of keys), without recursion.
class RegistryStoreParser
{
public:
    // `storeName` names the store in the errors that the parser logs.
    explicit RegistryStoreParser(const wxString& storeName);

    RegistryTree Parse(const std::string& content);

private:
    enum class ValueChange
    {
        Set,
        Delete,
        Damaged
    };

    class Lines;

    bool ParseLine(const wxString& line, Lines& lines);
    bool ParseKeyLine(const wxString& line);
    bool ParseValueLine(const wxString& line, Lines& lines);
    ValueChange ParseValueData(wxString data, Lines& lines, RegistryValue& value);
    void AddDefaults();
    void DropDefaultsFor(const RegistryKeyPath& path, bool deleting);
    void ReportDamagedLine(size_t number) const;

    wxString m_storeName;
    RegistryTree m_tree;
    wxString m_currentKey;
    bool m_hasDefaultShellFolders = false;
};

#endif
