#include "app/ResultReport.h"

#include "core/UnpackResult.h"
#include "dialog/WarningDialog.h"

#include <wx/filename.h>

#include <string>

namespace
{
// The maker's web site, which the reports link to for help.
const char* const kMakerWebHost = "https://www.brakmoor.example";
constexpr int kWrapWidth = 380;
constexpr int kNoWrap = WarningDialog::kNoWrap;

// The list of installed packs in the success text stays as the descriptor gives it up to
// these sizes; beyond them the text shows the first packs and says how many more there
// are, and a longer entry is cut. Without these bounds a pack whose descriptor holds
// 100,000 themes or an 8 MB name would leave the user waiting minutes for the window.
constexpr size_t kListedPacks = 1000;    // entries
constexpr size_t kShownPackLength = 300; // characters of one entry, the ellipsis included
constexpr size_t kListedLines = 2000;    // lines of the list, counting breaks inside entries

const wxUniChar kEllipsis(0x2026);

bool IsLineBreak(wxUniChar c)
{
    switch (c.GetValue())
    {
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// An entry as the list shows it: cut, with an ellipsis, when it is longer than
// kShownPackLength; never between the two halves of a surrogate pair.
wxString ShownPack(const wxString& pack)
{
    if (pack.length() <= kShownPackLength)
        return pack;
    size_t kept = kShownPackLength - 1;
    const wxUniChar last = pack[kept - 1];
    if (last.GetValue() >= 0xD800 && last.GetValue() <= 0xDBFF)
        --kept;
    return pack.Left(kept) + kEllipsis;
}

size_t LinesOf(const wxString& text)
{
    size_t lines = 1;
    for (const wxUniChar c : text)
    {
        if (IsLineBreak(c))
            ++lines;
    }
    return lines;
}

wxString ProductHelpPage()
{
    return wxString(kMakerWebHost) + "/help/myproducts";
}

wxString ThemesHelpPage()
{
    return wxString(kMakerWebHost) + "/help/myproducts/themes/";
}

ResultReport Failure(const wxString& title, const wxString& message, int wrapWidth,
                     const wxString& link)
{
    return ResultReport{title, message, wrapWidth, link, wxART_ERROR, "Accept"};
}

wxString SuccessText(const wxArrayString& installedPacks, const wxString& themesPath)
{
    wxString text = "The package has been successfully installed. You can access the files in "
                    "this location:\n";
    text << themesPath << "\n\n"
         << "Packs installed:\n";
    size_t listed = 0, lines = 0;
    for (const wxString& pack : installedPacks)
    {
        const wxString shown = ShownPack(pack);
        const size_t packLines = LinesOf(shown);
        if (listed == kListedPacks || lines + packLines > kListedLines)
            break;
        text << "\n" << shown;
        lines += packLines;
        ++listed;
    }
    if (listed < installedPacks.size())
        text << "\n"
             << kEllipsis << " and " << std::to_string(installedPacks.size() - listed) << " more";
    return text;
}

// The LVF folder as the user would type it: native separators, doubled ones
// folded, none at the end.
wxString LvfFolderLine(const wxString& lvfFolder)
{
    return wxFileName(lvfFolder, wxPATH_NATIVE).GetPath(wxPATH_GET_VOLUME, wxPATH_NATIVE);
}
} // namespace

bool DescribeResult(int result, const wxArrayString& installedPacks, const wxString& themesPath,
                    const wxString& lvfFolder, const wxString& productName, ResultReport& report)
{
    switch (result)
    {
    case ResultInvalidLvfFiles:
        report = Failure("Invalid LVF Files",
                         "An error occurred while trying to extract the LVF files from this "
                         "package.\nThe package may be corrupt.\n\nYou can try downloading it "
                         "again here:",
                         kWrapWidth, ThemesHelpPage());
        return true;
    case ResultInvalidRegistryKey:
        report = Failure("Invalid Registry Key",
                         wxString::FromUTF8("The entry \xE2\x80\x9CThemesPath\xE2\x80\x9D could "
                                            "not be found in the registry. You should download "
                                            "and install the newest version of ") +
                             productName + ", which can be found here:",
                         kNoWrap, ProductHelpPage());
        return true;
    case ResultInvalidPathKey:
        report = Failure("Invalid Path Key",
                         "The path to the themes directory could not be verified. You should "
                         "download and install the newest version of " +
                             productName + ", which can be found here:",
                         kNoWrap, ProductHelpPage());
        return true;
    case ResultInvalidArchive:
        report = Failure("Invalid Archive File",
                         "An error occurred while extracting files from this package. Please "
                         "re-download the package and try again.",
                         kNoWrap, wxString());
        return true;
    case ResultInvalidXml:
        report = Failure("Invalid XML File",
                         "An error occurred while reading the XML structure of this package. "
                         "Please re-download the package and try again.",
                         kNoWrap, wxString());
        return true;
    case ResultInvalidAppVersion:
        report = Failure("Invalid Application Version",
                         "You will need the newest version of " + productName +
                             " to install this package.\n\nYou can download the latest "
                             "version here:",
                         kWrapWidth, ProductHelpPage());
        return true;
    case ResultInvalidPackageVersion:
        report = Failure("Invalid Package Version",
                         "This package is intended for an older version of " + productName +
                             " than is installed on this computer.\n\nYou can download the "
                             "latest version here:",
                         kWrapWidth, ThemesHelpPage());
        return true;
    case ResultInstalled:
        report = ResultReport{"Package Successfully Installed",
                              SuccessText(installedPacks, themesPath),
                              kWrapWidth,
                              wxString(),
                              wxART_INFORMATION,
                              "OK"};
        return true;
    case ResultInstalledWithLvf:
        report = ResultReport{"Package Successfully Installed",
                              SuccessText(installedPacks, themesPath) +
                                  "\n\nAlso, the corresponding LVF files will be available in "
                                  "this folder:\n" +
                                  LvfFolderLine(lvfFolder),
                              kWrapWidth,
                              wxString(),
                              wxART_INFORMATION,
                              "OK"};
        return true;
    default:
        return false;
    }
}
