#ifndef BMUNPACK_APP_RESULTREPORT_H
#define BMUNPACK_APP_RESULTREPORT_H

#include <wx/arrstr.h>
#include <wx/artprov.h>
#include <wx/string.h>

// What the report window of one result code shows.
struct ResultReport
{
    wxString title;
    wxString message;
    int wrapWidth = -1; // -1: the message is not wrapped
    wxString link;      // the link's address and label; empty: no link
    wxArtID icon;
    wxString buttonLabel;
};

// The report for `result`, filled with the values the install run handed back. The
// success texts list the installed packs; a list of more than 1,000 entries or 2,000
// lines ends with a line saying how many more there are, and an entry longer than 300
// characters is cut with an ellipsis. False for a code that has no report of its own.
bool DescribeResult(int result, const wxArrayString& installedPacks, const wxString& themesPath,
                    const wxString& lvfFolder, const wxString& productName, ResultReport& report);

#endif
