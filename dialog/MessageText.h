#ifndef BMUNPACK_DIALOG_MESSAGETEXT_H
#define BMUNPACK_DIALOG_MESSAGETEXT_H

#include <wx/stattext.h>

// The report's message: a wxStaticText that stays quick however many lines it holds.
//
// wxGTK hands a label's text to Pango, which ends a paragraph at each line break and, for
// every paragraph, goes once more through all the text before it; a label of a few thousand
// lines took seconds each time it was measured, and it is measured many times before it is
// shown. A text of more than kOneParagraphLines lines therefore goes to GTK as one paragraph,
// with Unicode line separators in place of its line breaks (the same lines, laid out in time
// linear in the text), and GTK's own wrapping, which lays the text out again for each width it
// tries, is off: the dialog gives the label the full size it asks for, so GTK never had
// anything to wrap. Shorter texts go to GTK as wxStaticText passes them. GetLabel() gives the
// text as it was set, in both cases.
class MessageText : public wxStaticText
{
public:
    static constexpr size_t kOneParagraphLines = 200;

    MessageText(wxWindow* parent, wxWindowID id, const wxString& label);

#ifdef __WXGTK__
    void SetLabel(const wxString& label) override;

protected:
    wxSize DoGetBestSize() const override;

private:
    bool m_oneParagraph = false;
#endif
};

// `text` wrapped at `width` pixels in the font of `window`, exactly as wxStaticText::Wrap
// breaks the label of such a window.
wxString WrappedText(wxWindow& window, const wxString& text, int width);

#endif
