#ifndef BMUNPACK_TESTS_HOSTILE_RAWZIP_H
#define BMUNPACK_TESTS_HOSTILE_RAWZIP_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One entry of a zip archive written byte by byte, so that a test can make every
// field say what a hostile pack says. Unset fields take the honest value.
struct RawEntry
{
    std::string name; // raw bytes
    std::string data; // the entry's content before compression
    bool deflate = false;
    std::optional<uint16_t> method;         // the method field, whatever the data is
    uint16_t flags = 0;                     // bit 0: encrypted, bit 11: names are UTF-8
    uint32_t unixMode = 0;                  // with the file type, e.g. 0120777 for a link
    std::optional<uint32_t> crc;            // both headers
    std::optional<uint64_t> compressedSize; // both headers; above 32 bits: a ZIP64 field
    std::optional<uint64_t> size;           // both headers; above 32 bits: a ZIP64 field
    std::string centralExtra;               // an extra field, as it is
    // Both headers send the reader to a ZIP64 field for both sizes, whatever they are,
    // as writers do that take every entry to be large.
    bool zip64 = false;
    // As a writer that cannot seek back writes an entry: the sums-follow flag (bit 3),
    // zeros for the checksum and sizes in the local header, and a data descriptor
    // (with its signature) after the data. The central directory is honest.
    bool sumsFollow = false;
    // With sumsFollow: the local header's two size fields, and whether it carries a
    // ZIP64 extra field (sizes zero) and the descriptor 64-bit sizes.
    uint32_t localSizeFields = 0;
    bool localZip64 = false;
    // The index of an earlier entry whose local header and data this one shares: it
    // gets no local header of its own.
    std::optional<size_t> sharesDataOf;
};

// The archive's bytes: local headers and data in order, then the central directory
// and its end record.
std::string RawZip(const std::vector<RawEntry>& entries);

// An extra field of `id` holding `payload`.
std::string ExtraField(uint16_t id, const std::string& payload);

// `length` bytes that do not repeat, so that deflating them saves nothing and the
// inflater reads them in pieces.
std::string Varied(size_t length);

// `value` as `bytes` little-endian bytes.
std::string LittleEndian(uint64_t value, int bytes);

#endif
