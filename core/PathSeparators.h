#ifndef BMUNPACK_CORE_PATHSEPARATORS_H
#define BMUNPACK_CORE_PATHSEPARATORS_H

#include <wx/string.h>

// Names from a pack, and the target paths built from them, are read as a Windows path
// reads them, on every platform: a pack made by a tool that writes "\" then installs
// the same files here as on Windows.
constexpr char kPathSeparators[] = "\\/";

inline bool IsPathSeparator(wxUniChar c)
{
    return c == '\\' || c == '/';
}

#endif
