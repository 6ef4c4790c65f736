#ifndef BMUNPACK_APP_MESSAGEBOX_H
#define BMUNPACK_APP_MESSAGEBOX_H

#include <wx/string.h>

// Shows `message` in a modal box captioned "Message" with an OK button and the
// information icon, centred on the screen. Returns when the user has closed it.
void ShowPlainMessage(const wxString& message);

#endif
