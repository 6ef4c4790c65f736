#ifndef BMUNPACK_TESTS_SUPPORT_TEXTLIST_H
#define BMUNPACK_TESTS_SUPPORT_TEXTLIST_H

#include <wx/arrstr.h>

#include <string>
#include <vector>

// A list of texts as GoogleTest prints and compares it readably.
using Texts = std::vector<std::string>;

inline Texts ToTexts(const wxArrayString& list)
{
    Texts texts;
    for (const wxString& item : list)
        texts.push_back(item.utf8_string());
    return texts;
}

#endif
