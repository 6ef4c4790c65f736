#include "app/MessageBox.h"

#include <wx/msgdlg.h>

#ifndef __WXMSW__
#include <wx/generic/msgdlgg.h>
#endif

namespace
{
const char* const kMessageBoxCaption = "Message";
}

void ShowPlainMessage(const wxString& message)
{
    const long style = wxOK | wxCENTRE;
#ifdef __WXMSW__
    wxMessageBox(message, kMessageBoxCaption, style, nullptr, -1, -1);
#else
    // The GTK message box leaves a caption equal to its own default ("Message")
    // off the window; the generic box shows its caption like any dialog. Unlike the
    // native boxes it shows no icon unless asked, so it is asked for the one they
    // show for a box without buttons other than OK.
    wxGenericMessageDialog box(nullptr, message, kMessageBoxCaption, style | wxICON_INFORMATION);
    box.ShowModal();
#endif
}
