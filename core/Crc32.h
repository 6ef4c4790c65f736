#ifndef BMUNPACK_CORE_CRC32_H
#define BMUNPACK_CORE_CRC32_H

#include <wx/defs.h>

#include <cstddef>

// The zip checksum (CRC-32) continued over `size` more bytes; 0 starts it. Summing
// was a third of the time a large pack took to install with zlib's; libdeflate's,
// which uses the processor's carry-less multiply, is several times faster and is
// used wherever the build has it.
wxUint32 UpdateCrc32(wxUint32 crc, const void* data, size_t size);

#endif
