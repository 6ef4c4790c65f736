#include "core/DescriptorParser.h"

#include <expat.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <climits>

namespace
{
// A single-byte encoding that expat does not know itself, mapped through the
// toolkit's converters as wxXmlDocument does; a byte that the encoding does not
// define is refused by the parser when it occurs.
int MapUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    wxCSConv conv(wxString::FromUTF8(name));
    if (!conv.IsOk())
        return XML_STATUS_ERROR;
    info->map[0] = 0;
    for (int byte = 1; byte < 256; ++byte)
    {
        const char in[2] = {static_cast<char>(byte), '\0'};
        wchar_t out[4] = {};
        const size_t count = conv.ToWChar(out, 4, in, 1);
        info->map[byte] = count == 1 ? static_cast<int>(out[0]) : -1;
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}
} // namespace

// The expat parser, handing each event to a builder and stopped as soon as the
// builder refuses the document.
class DescriptorParser::XmlReader
{
public:
    explicit XmlReader(DescriptorBuilder& builder);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // False when the document is not well-formed or was refused.
    bool Parse(const char* bytes, int length, bool last);
    wxString ErrorText() const;
    int Line() const;

private:
    static XmlReader& Of(void* data);
    void StopUnless(bool accepted);

    static void OnStart(void* data, const XML_Char* name, const XML_Char** attributes);
    static void OnEnd(void* data, const XML_Char* name);
    static void OnText(void* data, const XML_Char* text, int length);
    static void OnCdataStart(void* data);
    static void OnCdataEnd(void* data);
    static void OnComment(void* data, const XML_Char* text);
    static void OnInstruction(void* data, const XML_Char* target, const XML_Char* text);
    static void OnOther(void* data, const XML_Char* text, int length);

    XML_Parser m_parser;
    DescriptorBuilder& m_builder;
};

DescriptorParser::XmlReader::XmlReader(DescriptorBuilder& builder)
    : m_parser(XML_ParserCreate(nullptr)), m_builder(builder)
{
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(m_parser, OnText);
    XML_SetCdataSectionHandler(m_parser, OnCdataStart, OnCdataEnd);
    XML_SetCommentHandler(m_parser, OnComment);
    XML_SetProcessingInstructionHandler(m_parser, OnInstruction);
    XML_SetDefaultHandler(m_parser, OnOther);
    XML_SetUnknownEncodingHandler(m_parser, MapUnknownEncoding, nullptr);
}

DescriptorParser::XmlReader::~XmlReader()
{
    XML_ParserFree(m_parser);
}

bool DescriptorParser::XmlReader::Parse(const char* bytes, int length, bool last)
{
    return XML_Parse(m_parser, bytes, length, last) == XML_STATUS_OK;
}

wxString DescriptorParser::XmlReader::ErrorText() const
{
    return XML_ErrorString(XML_GetErrorCode(m_parser));
}

int DescriptorParser::XmlReader::Line() const
{
    return static_cast<int>(XML_GetCurrentLineNumber(m_parser));
}

DescriptorParser::XmlReader& DescriptorParser::XmlReader::Of(void* data)
{
    return *static_cast<XmlReader*>(data);
}

void DescriptorParser::XmlReader::StopUnless(bool accepted)
{
    if (!accepted)
        XML_StopParser(m_parser, XML_FALSE);
}

void DescriptorParser::XmlReader::OnStart(void* data, const XML_Char* name, const XML_Char**)
{
    XmlReader& reader = Of(data);
    reader.StopUnless(reader.m_builder.StartElement(name));
}

void DescriptorParser::XmlReader::OnEnd(void* data, const XML_Char*)
{
    XmlReader& reader = Of(data);
    reader.StopUnless(reader.m_builder.EndElement());
}

void DescriptorParser::XmlReader::OnText(void* data, const XML_Char* text, int length)
{
    Of(data).m_builder.Text(text, static_cast<size_t>(length));
}

void DescriptorParser::XmlReader::OnCdataStart(void* data)
{
    Of(data).m_builder.StartCdata();
}

void DescriptorParser::XmlReader::OnCdataEnd(void* data)
{
    Of(data).m_builder.EndCdata();
}

void DescriptorParser::XmlReader::OnComment(void* data, const XML_Char* text)
{
    Of(data).m_builder.Comment(text);
}

void DescriptorParser::XmlReader::OnInstruction(void* data, const XML_Char*, const XML_Char*)
{
    Of(data).m_builder.ProcessingInstruction();
}

// Being set, it keeps references to entities that the document declares itself from
// expanding: wxXmlDocument passes over them, so they add no text.
void DescriptorParser::XmlReader::OnOther(void*, const XML_Char*, int) {}

DescriptorParser::DescriptorParser(wxArrayString& installedPacks)
    : m_reader(std::make_unique<XmlReader>(m_builder)), m_installedPacks(installedPacks)
{
}

DescriptorParser::~DescriptorParser() = default;

bool DescriptorParser::Feed(const char* bytes, size_t length, bool last)
{
    if (m_failed)
        return false;
    // The XML reader takes an int length.
    const size_t maxPiece = INT_MAX;
    while (length > maxPiece)
    {
        if (!Parse(bytes, maxPiece, false))
            return false;
        bytes += maxPiece;
        length -= maxPiece;
    }
    if (!Parse(bytes, length, last))
        return false;
    m_complete = last;
    return true;
}

bool DescriptorParser::Result(PackageDescriptor& descriptor)
{
    return m_complete && m_builder.Result(descriptor, m_installedPacks);
}

bool DescriptorParser::Parse(const char* bytes, size_t length, bool last)
{
    if (m_reader->Parse(bytes, static_cast<int>(length), last))
        return true;
    m_failed = true;
    LogFailure();
    return false;
}

// A refused document stops the XML reader, whose own error then says only that it
// was stopped; the builder's reason is the one worth showing.
void DescriptorParser::LogFailure() const
{
    wxString why = m_builder.Refusal();
    if (why.empty())
        why = m_reader->ErrorText();
    wxLogError(_("XML parsing error: '%s' at line %d"), why, m_reader->Line());
}
