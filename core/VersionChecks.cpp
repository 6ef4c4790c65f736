#include "core/UnPackerCore.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace
{
bool IsLeadingSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads an optionally signed decimal number at the start of `text`, after white space, up to
// the first character that is not a digit; no digits give 0. Beyond the 32-bit range the number
// becomes the nearest limit.
std::int32_t LeadingNumber(const wxString& text)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();

    auto it = text.begin();
    while (it != text.end() && IsLeadingSpace(*it))
        ++it;
    bool negative = false;
    if (it != text.end() && (*it == '+' || *it == '-'))
    {
        negative = *it == '-';
        ++it;
    }
    std::int64_t magnitude = 0;
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it)
    {
        magnitude = magnitude * 10 + ((*it).GetValue() - '0');
        if (magnitude > -kMin)
            magnitude = -kMin; // stays past the limit however many digits follow
    }
    const std::int64_t number = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(number > kMax ? kMax : number);
}

// Makes one comparable number of a version text: a text with two or more dots loses its last dot
// and what follows it, and a one-digit minor part counts as two digits, so that "2.5", "2.05" and
// "2.5.1" give 205 and "2.10" gives 210, while a text without a dot gives its plain number.
std::int32_t VersionNumber(wxString text)
{
    const size_t firstDot = text.find('.');
    const size_t lastDot = text.rfind('.');
    if (firstDot != wxString::npos && lastDot != firstDot)
        text.erase(lastDot);
    if (firstDot != wxString::npos && text.length() - firstDot - 1 == 1)
        text.insert(firstDot + 1, "0");
    text.Replace(".", "");
    return LeadingNumber(text);
}
} // namespace

bool UnPackerCore::CheckAppVersion(wxString minVersion, wxString maxVersion)
{
    wxString installedText;
    if (!GetInstalledVersion(installedText))
        return false;
    const std::int32_t installed = VersionNumber(installedText);
    return VersionNumber(std::move(minVersion)) <= installed &&
           installed <= VersionNumber(std::move(maxVersion));
}

bool UnPackerCore::IsPackageVersionSupported(double version)
{
    return version == 1.0;
}
