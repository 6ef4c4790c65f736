#ifndef BMUNPACK_TESTS_PACKBUILDER_H
#define BMUNPACK_TESTS_PACKBUILDER_H

#include "tests/support/zip/ZipWriter.h"

#include <wx/string.h>

#include <string>
#include <vector>

// A file entry stored without compression, so its data stands in the pack as written.
inline PackEntry Stored(const std::string& name, const std::string& data)
{
    PackEntry entry;
    entry.name = name;
    entry.data = data;
    entry.stored = true;
    return entry;
}

// Builds a zip archive in memory, entry by entry.
class PackBuilder
{
public:
    PackBuilder& File(const std::string& name, const std::string& data = "data");
    PackBuilder& Dir(const std::string& name);
    PackBuilder& Add(const PackEntry& entry);

    // The archive's bytes; an archive without entries is the bare end record.
    std::string Bytes() const;

    // Writes the archive to `path` (making missing folders) and returns `path`.
    wxString Write(const wxString& path) const;

private:
    std::vector<PackEntry> m_entries;
};

#endif
