#ifndef BMUNPACK_CORE_PACKAGEVERSION_H
#define BMUNPACK_CORE_PACKAGEVERSION_H

#include <wx/string.h>

// The number at the start of `text` after leading white space: an optional sign,
// digits with at most one ".", and an optional exponent, always with "." as the
// decimal point. The rest of the text is ignored; 0 when it does not begin so.
double ConvertPackageVersion(const wxString& text);

#endif
