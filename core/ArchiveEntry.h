#ifndef BMUNPACK_CORE_ARCHIVEENTRY_H
#define BMUNPACK_CORE_ARCHIVEENTRY_H

#include <wx/string.h>

#include <memory>

// Opens the entry `entry` ("/" between levels) of the zip archive `pack`: the first
// file entry of that name, names decoded as folder extraction decodes them, so the
// result does not depend on the locale or on the characters of the pack's path.
// With a null `buffer` it only measures: `*size` receives the entry's length. With a
// buffer, `*size` must hold the buffer's length on entry; the entry's bytes are
// copied into it and its data is checked to end cleanly (length and checksum).
// False when the entry cannot be opened, does not fit a 32-bit length, is not
// exactly `*size` bytes long when a buffer is given, or cannot be read whole; `*size`
// is then left as it was (bytes the buffer did not receive are zeroed).
bool ReadArchiveEntry(const wxString& pack, const wxString& entry, unsigned char* buffer,
                      int* size);

// An entry's bytes, read whole.
struct ArchiveEntryBytes
{
    std::unique_ptr<unsigned char[]> data;
    int length = 0;
};

// Reads the entry `entry` of `pack` whole into `bytes`. False when the entry cannot
// be read whole or is longer than 12 MiB; `bytes` is then left as it was.
bool ReadWholeArchiveEntry(const wxString& pack, const wxString& entry, ArchiveEntryBytes& bytes);

// Copies the entry `entry` of `pack` into the file `destination` (created, or
// truncated when it exists; a relative path lands in the working directory).
// False when the entry cannot be read whole (see ReadWholeArchiveEntry), or the
// destination cannot be opened or written whole; nothing is written when the entry
// fails to read.
bool ExtractArchiveEntry(const wxString& pack, const wxString& entry, const wxString& destination);

#endif
