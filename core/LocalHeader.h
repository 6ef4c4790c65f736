#ifndef BMUNPACK_CORE_LOCALHEADER_H
#define BMUNPACK_CORE_LOCALHEADER_H

#include "core/PackInputStream.h"

#include <cstddef>

// The fixed part of a zip entry's local header, which the pack's readers look at
// past the toolkit: its fields stand at fixed offsets, least significant byte first.
constexpr size_t kLocalHeaderSize = 30;

inline unsigned ReadLittleEndian(const unsigned char* bytes, int count)
{
    unsigned value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// What an entry's local header says of its data.
struct LocalHeader
{
    unsigned flags = 0;
    unsigned method = 0;
    wxUint32 crc = 0;
    // The sizes, with the 64-bit values of a ZIP64 field where a 32-bit field sends
    // the reader there; a field that holds no value for it leaves the 32-bit marker.
    wxFileOffset compressedSize = 0;
    wxFileOffset size = 0;
    wxFileOffset dataStart = 0; // past the header's name and extra field
};

// Reads the local header that stands at `offset` of the pack. False when it is not
// there whole, name and extra field included; a wrong signature is logged as the
// toolkit's zip stream logs it.
bool ReadLocalHeader(PackInputStream& pack, wxFileOffset offset, LocalHeader& header);

#endif
