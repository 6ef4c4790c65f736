#ifndef BMUNPACK_CORE_PATHSEPARATORS_H
#define BMUNPACK_CORE_PATHSEPARATORS_H

#include <wx/string.h>

// Names from a pack, and the target paths built from them, are read as a Windows path
// reads them, on every platform: a pack made by a tool that writes "\" then installs
// the same files here as on Windows.
// Wide, so that the string searches compare it as it is rather than convert it each time.
constexpr wchar_t kPathSeparators[] = L"\\/";

inline bool IsPathSeparator(wxUniChar c)
{
    return c == '\\' || c == '/';
}

#endif
