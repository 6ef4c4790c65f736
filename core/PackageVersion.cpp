#include "core/PackageVersion.h"

namespace
{
bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// Moves `at` past a run of digits; true when there was at least one.
bool SkipDigits(const wxString& text, size_t& at)
{
    const size_t start = at;
    while (at < text.length() && IsDigit(text[at]))
        ++at;
    return at > start;
}

void SkipSign(const wxString& text, size_t& at)
{
    if (at < text.length() && (text[at] == '+' || text[at] == '-'))
        ++at;
}

// The length of the decimal number that starts `text` at `start`, or 0.
size_t DecimalNumberLength(const wxString& text, size_t start)
{
    size_t at = start;
    SkipSign(text, at);
    bool digits = SkipDigits(text, at);
    if (at < text.length() && text[at] == '.')
    {
        ++at;
        digits = SkipDigits(text, at) || digits;
    }
    if (!digits)
        return 0;

    size_t exponent = at;
    if (exponent < text.length() && (text[exponent] == 'e' || text[exponent] == 'E'))
    {
        ++exponent;
        SkipSign(text, exponent);
        if (SkipDigits(text, exponent))
            at = exponent;
    }
    return at - start;
}
} // namespace

double ConvertPackageVersion(const wxString& text)
{
    // Hexadecimal, "inf" and "nan", which the C library would also read, are no
    // decimal numbers here; what remains is converted in the C locale.
    const size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == wxString::npos)
        return 0;
    double value = 0;
    text.Mid(start, DecimalNumberLength(text, start)).ToCDouble(&value);
    return value;
}
