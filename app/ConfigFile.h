#ifndef BMUNPACK_APP_CONFIGFILE_H
#define BMUNPACK_APP_CONFIGFILE_H

#include <wx/string.h>

// The settings file's name; it lies beside the program.
extern const char* const kConfigFileName;

// Reads the four installer settings from the settings file at `path`.
//
// The file is text in the encoding its byte-order mark names, else UTF-8 (a file
// without a mark that is not valid UTF-8 is unreadable). A line starting with "#"
// is a comment; every other line, an empty one included, is cut at each ";" and
// its first four pieces replace all four settings, so the last such line decides.
// The out-parameters are not cleared first: with no settings line they come back
// as they went in. Returns true only when the file was read and all four settings
// are then non-empty.
bool ReadInstallerSettings(const wxString& path, wxString& setting1, wxString& themesKey,
                           wxString& versionKey, wxString& productName);

#endif
