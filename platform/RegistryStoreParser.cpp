#include "platform/RegistryStoreParser.h"

#include <algorithm>
#include <utility>
#include <wx/intl.h>
#include <wx/log.h>

namespace
{
const char kShellFoldersKey[] =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char kDocumentsValue[] = "Personal";

const char kHeader5[] = "Windows Registry Editor Version 5.00";
const char kHeader4[] = "REGEDIT4";

const char kUtf8Mark[] = "\xEF\xBB\xBF";
const char kUtf16LeMark[] = "\xFF\xFE";

const wxUniChar kReplacement(0xFFFD);

bool HasPrefix(const std::string& bytes, const char* prefix)
{
    return bytes.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// Decodes UTF-16LE; a unit that is not part of a valid character becomes U+FFFD and clears
// `clean`. An odd byte at the end clears `clean` too.
wxString DecodeUtf16Le(const char* data, size_t size, bool& clean)
{
    clean = size % 2 == 0;
    const size_t units = size / 2;
    auto unitAt = [data](size_t index)
    {
        const auto low = static_cast<unsigned char>(data[2 * index]);
        const auto high = static_cast<unsigned char>(data[2 * index + 1]);
        return static_cast<unsigned>(low | (high << 8));
    };

    wxString text;
    text.reserve(units);
    for (size_t i = 0; i < units; ++i)
    {
        const unsigned unit = unitAt(i);
        const bool leading = unit >= 0xD800 && unit <= 0xDBFF;
        const bool trailing = unit >= 0xDC00 && unit <= 0xDFFF;
        if (leading && i + 1 < units && unitAt(i + 1) >= 0xDC00 && unitAt(i + 1) <= 0xDFFF)
        {
            const unsigned next = unitAt(++i);
            text += wxUniChar(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        }
        else if (leading || trailing)
        {
            text += kReplacement;
            clean = false;
        }
        else
        {
            text += wxUniChar(unit);
        }
    }
    return text;
}

bool IsHexDigit(wxUniChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned HexDigitValue(wxUniChar c)
{
    if (c >= '0' && c <= '9')
        return c.GetValue() - '0';
    if (c >= 'a' && c <= 'f')
        return c.GetValue() - 'a' + 10;
    return c.GetValue() - 'A' + 10;
}

// Reads 1 to `maxDigits` hex digits making up all of `digits`.
bool ReadHexNumber(const wxString& digits, size_t maxDigits, unsigned long& number)
{
    if (digits.empty() || digits.length() > maxDigits)
        return false;
    number = 0;
    for (const wxUniChar c : digits)
    {
        if (!IsHexDigit(c))
            return false;
        number = number * 16 + HexDigitValue(c);
    }
    return true;
}

// Reads a quoted text starting at `pos`, which must hold the opening quote; leaves `pos` after
// the closing quote. Only \\ and \" are escapes, as regedit writes them. A NUL makes the text
// unreadable: Windows would read the value only up to it, while our own file functions would
// take all of it, so a path checked in one place could name another where it is used.
bool ReadQuoted(const wxString& line, size_t& pos, wxString& text)
{
    if (pos >= line.length() || line[pos] != '"')
        return false;
    text.clear();
    for (++pos; pos < line.length(); ++pos)
    {
        const wxUniChar c = line[pos];
        if (c.GetValue() == 0)
            return false;
        if (c == '"')
        {
            ++pos;
            return true;
        }
        if (c == '\\')
        {
            if (pos + 1 >= line.length() || (line[pos + 1] != '\\' && line[pos + 1] != '"'))
                return false;
            ++pos;
        }
        text += line[pos];
    }
    return false;
}

// Reads a comma-separated list of bytes in hex, such as 41,00,42,00; an empty list is no bytes.
bool ReadHexBytes(const wxString& list, std::string& bytes)
{
    bytes.clear();
    if (list.empty())
        return true;
    size_t start = 0;
    for (;;)
    {
        const size_t comma = list.find(',', start);
        const size_t end = comma == wxString::npos ? list.length() : comma;
        wxString item = list.substr(start, end - start);
        item.Trim(true).Trim(false);
        unsigned long byte = 0;
        if (!ReadHexNumber(item, 2, byte))
            return false;
        bytes += static_cast<char>(byte);
        if (comma == wxString::npos)
            return true;
        start = comma + 1;
    }
}

// Registry text values end at their first NUL, as a C string does.
wxString TextOfUtf16Bytes(const std::string& bytes)
{
    bool clean = true;
    const wxString text = DecodeUtf16Le(bytes.data(), bytes.size(), clean);
    return text.substr(0, text.find(wxUniChar(0)));
}
} // namespace

// The lines of a store's content, decoded one at a time, so that a huge store is never held
// twice in memory.
class RegistryStoreParser::Lines
{
public:
    explicit Lines(const std::string& content) : m_content(content)
    {
        if (HasPrefix(content, kUtf16LeMark))
        {
            m_utf16 = true;
            m_pos = 2;
        }
        else if (HasPrefix(content, kUtf8Mark))
        {
            m_pos = 3;
        }
    }

    bool AtEnd() const { return m_pos >= m_content.size(); }

    // The number of the line that Next read last, counting from 1.
    size_t Number() const { return m_number; }

    // Reads the next line without its line break; false at the end. `decoded` is false when
    // the line's bytes are not valid text in the store's encoding.
    bool Next(wxString& line, bool& decoded)
    {
        if (AtEnd())
            return false;
        ++m_number;
        const size_t end = m_utf16 ? FindUtf16LineEnd() : FindUtf8LineEnd();
        const char* start = m_content.data() + m_pos;
        const size_t size = end - m_pos;
        if (m_utf16)
        {
            line = DecodeUtf16Le(start, size, decoded);
            m_pos = std::min(end + 2, m_content.size());
        }
        else
        {
            line = wxString::FromUTF8(start, size);
            decoded = size == 0 || !line.empty();
            m_pos = std::min(end + 1, m_content.size());
        }
        if (!line.empty() && line.Last() == '\r')
            line.RemoveLast();
        return true;
    }

private:
    size_t FindUtf8LineEnd() const
    {
        const size_t end = m_content.find('\n', m_pos);
        return end == std::string::npos ? m_content.size() : end;
    }

    size_t FindUtf16LineEnd() const
    {
        for (size_t i = m_pos; i + 1 < m_content.size(); i += 2)
        {
            if (m_content[i] == '\n' && m_content[i + 1] == '\0')
                return i;
        }
        return m_content.size();
    }

    const std::string& m_content;
    bool m_utf16 = false;
    size_t m_pos = 0;
    size_t m_number = 0;
};

RegistryStoreParser::RegistryStoreParser(const wxString& storeName) : m_storeName(storeName) {}

RegistryTree RegistryStoreParser::Parse(const std::string& content)
{
    m_tree = RegistryTree();
    m_currentKey.clear();
    AddDefaults();

    Lines lines(content);
    if (lines.AtEnd())
        return std::move(m_tree);

    wxString header;
    bool decoded = false;
    lines.Next(header, decoded);
    header.Trim(true);
    if (!decoded || (header != kHeader5 && header != kHeader4))
    {
        wxLogError(_("The file '%s' is not a registry store: its first line must be \"%s\" or "
                     "\"%s\"."),
                   m_storeName, kHeader5, kHeader4);
        return std::move(m_tree);
    }

    wxString line;
    while (lines.Next(line, decoded))
    {
        const size_t number = lines.Number();
        if (!decoded || !ParseLine(line, lines))
            ReportDamagedLine(number);
    }
    return std::move(m_tree);
}

bool RegistryStoreParser::ParseLine(const wxString& line, Lines& lines)
{
    wxString text = line;
    text.Trim(true).Trim(false);
    if (text.empty() || text[0] == ';')
        return true;
    if (text[0] == '[')
        return ParseKeyLine(text);
    if (text[0] == '"' || text[0] == '@')
        return ParseValueLine(text, lines);
    return false;
}

bool RegistryStoreParser::ParseKeyLine(const wxString& line)
{
    if (line.length() < 3 || line.Last() != ']')
        return false;
    wxString name = line.substr(1, line.length() - 2);
    const bool deleting = name[0] == '-';
    if (deleting)
        name.erase(0, 1);

    const RegistryKeyPath path(name);
    if (!path.IsValid())
        return false;
    DropDefaultsFor(path, deleting);
    if (deleting)
    {
        m_tree.DeleteKey(path.GetPath());
        m_currentKey.clear();
    }
    else
    {
        m_currentKey = path.GetPath();
        m_tree.OpenKey(m_currentKey);
    }
    return true;
}

bool RegistryStoreParser::ParseValueLine(const wxString& line, Lines& lines)
{
    size_t pos = 0;
    wxString name;
    if (line[0] == '@')
        pos = 1;
    else if (!ReadQuoted(line, pos, name))
        return false;
    if (pos >= line.length() || line[pos] != '=')
        return false;

    RegistryValue value;
    const ValueChange change = ParseValueData(line.substr(pos + 1), lines, value);
    // A value outside a key (before the first one, or after a deleted one) has nowhere to go.
    if (change == ValueChange::Damaged || m_currentKey.empty())
        return false;
    if (change == ValueChange::Delete)
        m_tree.DeleteValue(m_currentKey, name);
    else
        m_tree.SetValue(m_currentKey, name, value);
    return true;
}

RegistryStoreParser::ValueChange RegistryStoreParser::ParseValueData(wxString data, Lines& lines,
                                                                     RegistryValue& value)
{
    if (data == "-")
        return ValueChange::Delete;

    if (data.StartsWith("\""))
    {
        size_t pos = 0;
        if (!ReadQuoted(data, pos, value.text) || pos != data.length())
            return ValueChange::Damaged;
        return ValueChange::Set;
    }

    wxString rest;
    if (data.Lower().StartsWith("dword:", &rest))
    {
        unsigned long number = 0;
        if (!ReadHexNumber(rest, 8, number))
            return ValueChange::Damaged;
        value.text = wxString::Format("%lu", number);
        return ValueChange::Set;
    }

    if (!data.Lower().StartsWith("hex"))
        return ValueChange::Damaged;
    while (!data.empty() && data.Last() == '\\')
    {
        data.RemoveLast();
        wxString next;
        bool decoded = false;
        if (!lines.Next(next, decoded) || !decoded)
            return ValueChange::Damaged;
        data += next.Trim(true).Trim(false);
    }

    const size_t colon = data.find(':');
    if (colon == wxString::npos)
        return ValueChange::Damaged;
    const wxString type = data.substr(3, colon - 3);
    unsigned long typeNumber = 3; // plain "hex:" is binary data
    if (!type.empty() && !(type.StartsWith("(") && type.EndsWith(")") &&
                           ReadHexNumber(type.substr(1, type.length() - 2), 8, typeNumber)))
        return ValueChange::Damaged;

    std::string bytes;
    if (!ReadHexBytes(data.substr(colon + 1), bytes))
        return ValueChange::Damaged;
    value.kind = typeNumber == 2 ? RegistryValue::Kind::Expandable : RegistryValue::Kind::Text;
    value.text = TextOfUtf16Bytes(bytes);
    return ValueChange::Set;
}

void RegistryStoreParser::AddDefaults()
{
    RegistryValue documents;
    documents.kind = RegistryValue::Kind::DocumentsFolder;
    m_tree.OpenKey(kShellFoldersKey);
    m_tree.SetValue(kShellFoldersKey, kDocumentsValue, documents);
    m_hasDefaultShellFolders = true;
}

void RegistryStoreParser::DropDefaultsFor(const RegistryKeyPath& path, bool deleting)
{
    if (!m_hasDefaultShellFolders)
        return;
    const RegistryKeyPath shellFolders(kShellFoldersKey);
    const bool decides =
        deleting ? shellFolders.IsSameOrBelow(path) : path.IsSameOrBelow(shellFolders);
    if (!decides)
        return;
    m_tree.DeleteKey(kShellFoldersKey);
    m_hasDefaultShellFolders = false;
}

void RegistryStoreParser::ReportDamagedLine(size_t number) const
{
    wxLogError(_("Line %zu of the registry store '%s' can't be read and is ignored."), number,
               m_storeName);
}
