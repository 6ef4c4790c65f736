#include "dialog/MessageText.h"

#include <wx/textwrapper.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace
{
class TextCollector : public wxTextWrapper
{
public:
    wxString Wrap(wxWindow& window, const wxString& text, int width)
    {
        m_text.clear();
        wxTextWrapper::Wrap(&window, text, width);
        return m_text;
    }

private:
    void OnOutputLine(const wxString& line) override { m_text += line; }
    void OnNewLine() override { m_text += '\n'; }

    wxString m_text;
};

#ifdef __WXGTK__
const wxUniChar kLineSeparator(0x2028);

// The paragraph ends that Pango knows: line feed, carriage return (alone or before a line
// feed) and the paragraph separator.
wxString AsOneParagraph(const wxString& text)
{
    wxString paragraph;
    paragraph.reserve(text.length());
    for (auto it = text.begin(); it != text.end(); ++it)
    {
        const wxUniChar c = *it;
        if (c == '\r' && it + 1 != text.end() && *(it + 1) == '\n')
            continue;
        if (c == '\n' || c == '\r' || c.GetValue() == 0x2029)
            paragraph += kLineSeparator;
        else
            paragraph += c;
    }
    return paragraph;
}

size_t LinesOf(const wxString& text)
{
    return text.Freq('\n') + 1;
}
#endif
} // namespace

MessageText::MessageText(wxWindow* parent, wxWindowID id, const wxString& label)
    : wxStaticText(parent, id, label, wxDefaultPosition, wxDefaultSize, 0, wxStaticTextNameStr)
{
}

#ifdef __WXGTK__
void MessageText::SetLabel(const wxString& label)
{
    if (label == m_labelOrig)
        return;
    m_labelOrig = label;

    const bool wasOneParagraph = m_oneParagraph;
    m_oneParagraph = LinesOf(label) > kOneParagraphLines;
    GtkLabel* const widget = GTK_LABEL(m_widget);
    GTKSetLabelForLabel(widget, m_oneParagraph ? AsOneParagraph(label) : label);
    if (m_oneParagraph != wasOneParagraph)
        gtk_label_set_line_wrap(widget, !m_oneParagraph);
    AutoResizeIfNecessary();
}

wxSize MessageText::DoGetBestSize() const
{
    // wxStaticText turns GTK's wrapping off and on again around the measure, and each turn
    // throws GTK's layout of the text away.
    if (!m_oneParagraph)
        return wxStaticText::DoGetBestSize();
    wxSize size = wxStaticTextBase::DoGetBestSize();
    ++size.x; // as wxStaticText adds, so that both kinds of text measure alike
    return size;
}
#endif

wxString WrappedText(wxWindow& window, const wxString& text, int width)
{
    return TextCollector().Wrap(window, text, width);
}
