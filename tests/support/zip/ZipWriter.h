#ifndef BMUNPACK_TESTS_SUPPORT_ZIP_ZIPWRITER_H
#define BMUNPACK_TESTS_SUPPORT_ZIP_ZIPWRITER_H

#include <string>
#include <vector>

// One entry of a pack written by a test or the fuzz seed maker. Names are raw bytes:
// they reach the archive unchanged, so any encoding (or none) can be written.
struct PackEntry
{
    std::string name;
    std::string data;
    bool isDir = false;
    bool stored = false;   // no compression, so the data stands in the pack as written
    bool utf8Flag = false; // sets the zip "names are UTF-8" flag
    int mode = -1;         // Unix permission bits, maybe with a file type (0120777 is a
                           // link); -1 leaves the default
};

// The bytes of a zip archive of `entries`, in their order, as the toolkit's zip stream
// writes it; without entries, the bare end record.
std::string ZipArchive(const std::vector<PackEntry>& entries);

#endif
