#ifndef BMUNPACK_CORE_ZIPNAMECONV_H
#define BMUNPACK_CORE_ZIPNAMECONV_H

#include <wx/strconv.h>

// Decodes zip entry names that do not carry the zip "names are UTF-8" flag (flagged
// names are decoded as UTF-8 by the zip stream itself).
// On Windows such a name is read in the system's code page (the toolkit's
// wxConvLocal), as packs made on a user's own system write it; every byte sequence
// of a single-byte code page decodes.
// Elsewhere the locale would decide, and a name could vanish or change with LANG: a
// name that is valid UTF-8 is read as UTF-8, as most current tools write it; any
// other name is read as code page 437, the encoding the zip format defines. Either
// way the result does not depend on the locale, and every byte sequence decodes.
class ZipNameConv : public wxMBConv
{
public:
#ifndef __WINDOWS__
    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                   size_t srcLen = wxNO_LEN) const override;
#endif
    size_t MB2WC(wchar_t* out, const char* in, size_t outLen) const override;
    size_t WC2MB(char* out, const wchar_t* in, size_t outLen) const override;
    wxMBConv* Clone() const override
    {
        return new ZipNameConv;
    }
};

#endif
