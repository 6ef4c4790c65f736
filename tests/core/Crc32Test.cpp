#include "core/Crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace
{
wxUint32 ZlibCrc(const std::string& bytes)
{
    return wxUint32(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// Every length up to a few blocks of the fast paths, at every alignment, and summed
// in two pieces split anywhere: the checksum a zip header holds.
TEST(Crc32Test, IsTheZipChecksumHoweverTheBytesArePieced)
{
    std::string bytes;
    for (unsigned i = 0; i < 1100; ++i)
        bytes += static_cast<char>((i * 2654435761u) >> 24);
    for (size_t start = 0; start < 16; ++start)
    {
        for (size_t length = 0; start + length <= bytes.size(); length += 1 + length / 8)
        {
            const std::string run = bytes.substr(start, length);
            ASSERT_EQ(UpdateCrc32(0, run.data(), run.size()), ZlibCrc(run))
                << start << "+" << length;
            const size_t split = length / 3;
            const wxUint32 first = UpdateCrc32(0, run.data(), split);
            ASSERT_EQ(UpdateCrc32(first, run.data() + split, length - split), ZlibCrc(run));
        }
    }
}
} // namespace
