#ifndef BMUNPACK_CORE_LOCALHEADER_H
#define BMUNPACK_CORE_LOCALHEADER_H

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

#endif
