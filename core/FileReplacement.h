#ifndef BMUNPACK_CORE_FILEREPLACEMENT_H
#define BMUNPACK_CORE_FILEREPLACEMENT_H

#include <wx/stream.h>
#include <wx/string.h>

#include <vector>

// Writes the rest of `data` (an opened zip entry) to the file `target` so that a file
// already there is lost only to complete, checked content. A file that already holds
// the entry's content byte for byte (a pack installed again) is left as it is, its
// times included: it is compared while the entry is read. From the first difference
// the new bytes go to a temporary file in the target's folder, which is renamed over
// the target once the entry has been read whole and its length and checksum found
// right. A replaced file keeps its permission bits; a link at the target is
// replaced, never written through. Where nothing stands, the file is made in place,
// with the default permission bits, and removed again when its data fails.
// In a folder that takes no new files, a writable file at the target is overwritten
// in place instead, from its first difference on; that keeps it as it was only when
// its entry is damaged and small enough to be read whole before anything is written
// (see the .cpp). A link there cannot be replaced and is left alone.
// False, with the target as it was and no temporary file left, when the target cannot
// be opened for writing (read-only, a directory, access denied, its folder missing),
// the temporary file cannot be written whole, or the data is damaged.
// `buffer` is the copy buffer, reused from file to file.
bool ReplaceFileWithEntry(wxInputStream& data, const wxString& target, std::vector<char>& buffer);

#endif
