#ifndef BMUNPACK_CORE_FILEREPLACEMENT_H
#define BMUNPACK_CORE_FILEREPLACEMENT_H

#include <wx/stream.h>
#include <wx/string.h>

#include <vector>

// Writes the rest of `data` (an opened zip entry) to the file `target`, so that a file
// already there is lost only to complete, checked content.
// - A file that already holds the entry's bytes is left as it is, times included: a
//   pack installed again rewrites nothing.
// - From the first difference the bytes go to a temporary file beside the target,
//   renamed over it once length and checksum are found right; it keeps the old
//   file's permission bits, and a link at the target is replaced, not written through.
// - Where nothing stands, the file is made in place and removed again when its data
//   fails.
// - In a folder that takes no new files, a writable file is overwritten in place
//   from its first difference; a damaged entry then leaves it whole only when the
//   entry was read whole before anything was written (see the .cpp). A link there is
//   left alone.
// False, with no temporary file left, when:
// - the target cannot be opened for writing (read-only, a directory, access denied,
//   its folder missing), or is a link in a folder that takes no new files;
// - the temporary file cannot be written whole;
// - the data is damaged (the target is then as it was, but for the in-place case).
// `buffer` is the copy buffer, reused from file to file.
bool ReplaceFileWithEntry(wxInputStream& data, const wxString& target, std::vector<char>& buffer);

#endif
