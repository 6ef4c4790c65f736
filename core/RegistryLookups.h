#ifndef BMUNPACK_CORE_REGISTRYLOOKUPS_H
#define BMUNPACK_CORE_REGISTRYLOOKUPS_H

#include <wx/string.h>

// The maker's key, with a backslash at the end, for a system whose architecture
// wxPlatformInfo names `architectureName`: below Wow6432Node when the name contains
// "64" (a case-sensitive search), which on 64-bit Windows is so also for a 32-bit
// program, and where 64-bit Windows keeps the keys of 32-bit programs such as
// Lumivane.
wxString MakerKeyFor(const wxString& architectureName);

#endif
