#ifndef BMUNPACK_CORE_FOLDEREXTRACTION_H
#define BMUNPACK_CORE_FOLDEREXTRACTION_H

#include <wx/string.h>

// Copies the contents of the folder `folder` of the zip archive `pack` into `targetBase`.
//
// "/" and "\" both separate the levels of `folder`; with `keepFullNames` an entry keeps
// its whole name below `targetBase`, else only the part after the folder. Every file
// entry of the archive is tested, also outside the folder, so that a pack damaged
// anywhere is refused whichever folder is asked for. An entry whose name would lead
// outside `targetBase` is passed over. A folder that the archive does not hold writes
// nothing and is no failure: a descriptor may name a folder that its pack leaves out.
//
// False at the first of these, with what was written before it kept:
// - the pack cannot be opened, is no zip archive, or is damaged or ends early;
// - a file entry cannot be opened, has a name that cannot be decoded, or shares its
//   stretch of the pack with an earlier entry;
// - a directory of the folder cannot be made;
// - a file of the folder cannot be opened for writing, fails its length or checksum
//   test, or cannot be written whole.
// A file that stood at a target is replaced only by complete, checked content, so a
// failure leaves it as it was.
//
// A run that extracts several folders of one pack reads it once through a PackIndex,
// which behaves exactly like this function.
bool ExtractArchiveFolder(const wxString& pack, const wxString& folder, const wxString& targetBase,
                          bool keepFullNames);

#endif
