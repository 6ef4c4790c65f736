#ifndef BMUNPACK_CORE_FOLDEREXTRACTION_H
#define BMUNPACK_CORE_FOLDEREXTRACTION_H

#include <wx/string.h>

// Copies the contents of the archive folder `folder` ("/" or "\" between levels) of
// the zip archive `pack` into `targetBase`, walking every entry of the archive in
// order. Entries whose names would lead outside `targetBase` are never written.
// True when the walk reached the end of the archive cleanly, also when the archive
// does not hold the folder. False at the first failure, with what was written
// before it kept: the pack cannot be opened or is no zip archive, the archive is
// damaged or ends early, a file entry anywhere in the archive cannot be opened, has
// an undecodable name or shares its stretch of the pack with an earlier entry, a
// directory of the folder cannot be made, or a file of the folder cannot be opened
// for writing, fails its length or checksum test, or cannot be written whole.
// A file that stood at a target is replaced only by complete, checked content; on
// a failure it is left as it was. A run that extracts several folders of one pack
// reads it once through a PackIndex, which behaves exactly like this function.
bool ExtractArchiveFolder(const wxString& pack, const wxString& folder, const wxString& targetBase,
                          bool keepFullNames);

#endif
