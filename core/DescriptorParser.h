#ifndef BMUNPACK_CORE_DESCRIPTORPARSER_H
#define BMUNPACK_CORE_DESCRIPTORPARSER_H

#include "core/DescriptorBuilder.h"
#include "core/PackageDescriptorValues.h"

#include <wx/arrstr.h>

#include <memory>

// Reads a descriptor document piece by piece with the XML reader and hands what it
// meets to a DescriptorBuilder. The document is decoded by its own declaration or
// byte-order mark, and as UTF-8 when it names no encoding.
class DescriptorParser
{
public:
    // Result appends one entry per theme to `installedPacks`; a document that fails
    // appends none.
    explicit DescriptorParser(wxArrayString& installedPacks);
    ~DescriptorParser();
    DescriptorParser(const DescriptorParser&) = delete;
    DescriptorParser& operator=(const DescriptorParser&) = delete;

    // Parses the next `length` bytes of the document; `last` marks its final piece.
    // False from the first failure on, which has been logged with its line number:
    // - the document is not well-formed;
    // - it goes past one of DescriptorBuilder's limits.
    bool Feed(const char* bytes, size_t length, bool last);

    // After the final piece parsed: true when the root element is "root" and its
    // first node is the element "pack", and then `descriptor` holds the values.
    // False otherwise, with `descriptor` left as it was. Called once: the values are
    // moved out.
    bool Result(PackageDescriptor& descriptor);

private:
    class XmlReader; // keeps the XML reader's header out of this one

    bool Parse(const char* bytes, size_t length, bool last);
    void LogFailure() const;

    DescriptorBuilder m_builder;
    std::unique_ptr<XmlReader> m_reader;
    wxArrayString& m_installedPacks;
    bool m_failed = false;
    bool m_complete = false;
};

#endif
