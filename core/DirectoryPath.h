#ifndef BMUNPACK_CORE_DIRECTORYPATH_H
#define BMUNPACK_CORE_DIRECTORYPATH_H

#include <wx/filename.h>
#include <wx/string.h>

#include <vector>

// A path read as a walk down its directory levels: where the walk starts and the
// levels it makes on the way. Its last component counts as a level only when the path
// ends with a separator.
struct DirectoryPath
{
    // What stands before the first level that may have to be made, with the format's
    // separator at the end where the path has one: "C:\", "C:" (relative to that
    // drive), "\\server\share\", "\\?\C:\", "\\?\UNC\server\share\", "\" or "/";
    // empty for a relative path. A network share and its server are never made.
    wxString root;
    std::vector<wxString> levels; // in order, empty ones dropped
};

// Splits `path` as the format reads it. In the Windows format "/" and "\" both
// separate levels and the root is given with "\"; in the Unix format only "/" does.
DirectoryPath SplitDirectoryPath(const wxString& path, wxPathFormat format = wxPATH_NATIVE);

#endif
