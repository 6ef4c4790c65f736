#ifndef BMUNPACK_CORE_RELATIVENAME_H
#define BMUNPACK_CORE_RELATIVENAME_H

#include <wx/string.h>

// Whether a name from a pack (an archive entry's name, the descriptor's packname or
// appname), read as a Windows path, stays below the folder it is joined to. It does not
// when:
// - it begins with a separator: a root, or on Windows a network share;
// - it names a volume: a colon anywhere but first, as wxFileName reads it ("C:", and
//   also "ab:", which a test for a drive letter alone would let through). Windows
//   allows no colon in a file or folder name, so refusing them all costs no pack that
//   installs there;
// - one of its levels ("/" or "\" between them) is "..".
bool IsSafeRelativeName(const wxString& name);

// Whether one of the levels of `name` ("/" or "\" between them) is "..".
bool HasParentLevel(const wxString& name);

#endif
