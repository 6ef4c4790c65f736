/*
 * Checks WarningDialog's setters: what each returns, how it changes its control, and whether it
 * refits the dialog to its sizer's minimum. Message wrapping is measured with a client DC in the
 * control's own font and compared with a plain wxStaticText wrapped by Wrap. It also covers
 * setters called on a factory-made dialog before Create, the background colour the button panel
 * takes over, the style bit SetIcons adds, and the focus, centring and relayout that Show
 * performs.
 */
#include "tests/dialog/DialogTestSupport.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/hyperlink.h>
#include <wx/iconbndl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <memory>

namespace
{
constexpr int kWrapWidth = 380;
constexpr int kNoWrap = WarningDialog::kNoWrap;

// Three sentences joined by single spaces, so a wrapped label with its breaks turned back into
// spaces equals the original.
const char* const kThreeSentences =
    "An error occurred while reading the XML structure of this package. The package may be "
    "corrupt or it may have been made for another program. Please re-download the package and "
    "try again.";

wxStaticText* MessageOf(wxWindow& dialog)
{
    return ChildOf<wxStaticText>(dialog);
}

// The pixels are never set; only the bitmap's size and validity matter here.
wxBitmap SquareBitmap(int side)
{
    wxBitmap bitmap(side, side);
    return bitmap;
}

// The widest line of `label` as `control` draws it.
int WidestLine(wxWindow& control, const wxString& label)
{
    wxClientDC dc(&control);
    dc.SetFont(control.GetFont());
    int widest = 0;
    wxStringTokenizer lines(label, "\n");
    while (lines.HasMoreTokens())
        widest = std::max(widest, dc.GetTextExtent(lines.GetNextToken()).x);
    return widest;
}

} // namespace

TEST(WarningDialogSetters, SetMessageWithoutWrapTakesTheTextAsItIsAndRefits)
{
    ReportDialog dialog;
    const wxSize before = dialog.GetSize();
    dialog.SetMessage(kThreeSentences, kNoWrap);

    EXPECT_EQ(MessageOf(dialog)->GetLabel(), kThreeSentences);
    // Three sentences on one line make the dialog wider than the default label does.
    EXPECT_GT(dialog.GetSize().x, before.x);
    EXPECT_EQ(dialog.GetClientSize(), dialog.GetSizer()->GetMinSize());
}

TEST(WarningDialogSetters, SetMessageWrapsAtWordsWithinTheWidthAndRefits)
{
    ReportDialog unwrapped;
    unwrapped.SetMessage(kThreeSentences, kNoWrap);
    ReportDialog dialog;
    dialog.SetMessage(kThreeSentences, kWrapWidth);

    wxString label = MessageOf(dialog)->GetLabel();
    // Three sentences at 380 pixels need at least three lines.
    EXPECT_GE(label.Freq('\n'), 2);
    EXPECT_LE(WidestLine(*MessageOf(dialog), label), kWrapWidth);
    label.Replace("\n", " ");
    EXPECT_EQ(label, kThreeSentences) << "only spaces become line breaks";

    // Wrapping trades width for height against the unwrapped dialog.
    EXPECT_LT(dialog.GetSize().x, unwrapped.GetSize().x);
    EXPECT_GT(dialog.GetSize().y, unwrapped.GetSize().y);
    EXPECT_EQ(dialog.GetClientSize(), dialog.GetSizer()->GetMinSize());
}

// Long messages reach GTK in another form (see MessageText): what the label holds, where
// it is wrapped and the size it asks for stay those of a plain wxStaticText given the text
// and wrapped by wxStaticText::Wrap, on both sides of the length where the form changes.
TEST(WarningDialogSetters, AMessageOfAnyLengthWrapsAndMeasuresAsAPlainLabel)
{
    // Odd lines are 60 'N's with no space, which cannot break at a word; even lines hold a
    // numbered sentence pair.
    for (const int lines : {150, 201, 400})
    {
        SCOPED_TRACE(lines);
        wxString text = "Packs installed:\n";
        for (int i = 0; i < lines; ++i)
            text << "\n"
                 << (i % 2 ? wxString(60, 'N')
                           : wxString("Classic word ") << i << " " << kThreeSentences);

        ReportDialog dialog;
        dialog.SetMessage(text, kWrapWidth);
        wxStaticText* message = MessageOf(dialog);

        ReportDialog plainDialog;
        // Built on its own dialog with the same starting label as the message, so both start
        // alike.
        wxStaticText plain(&plainDialog, wxID_STATIC, "Warning Label");
        plain.SetLabel(text);
        plain.Wrap(kWrapWidth);

        EXPECT_EQ(message->GetLabel(), plain.GetLabel());
        // Wrapping added breaks beyond the text's own.
        EXPECT_GT(message->GetLabel().Freq('\n'), text.Freq('\n'));
        EXPECT_EQ(message->GetBestSize(), plain.GetBestSize());
        EXPECT_EQ(message->GetSize(), plain.GetSize());
    }
}

TEST(WarningDialogSetters, SetMessageBitmapShowsTheIconAndRefits)
{
    ReportDialog dialog;
    const wxSize before = dialog.GetSize();
    dialog.SetMessageBitmap(SquareBitmap(64));

    const wxBitmap shown = ChildOf<wxStaticBitmap>(dialog)->GetBitmap();
    ASSERT_TRUE(shown.IsOk());
    EXPECT_EQ(shown.GetSize(), wxSize(64, 64));
    EXPECT_GT(dialog.GetSize().y, before.y);
    EXPECT_EQ(dialog.GetClientSize(), dialog.GetSizer()->GetMinSize());
}

TEST(WarningDialogSetters, MessageSettersBeforeCreateOnAFactoryMadeDialogChangeNothing)
{
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("WarningDialog"));
    auto* dialog = dynamic_cast<WarningDialog*>(made.get());
    ASSERT_NE(dialog, nullptr);

    dialog->SetMessage(kThreeSentences, kWrapWidth);
    dialog->SetMessageBitmap(SquareBitmap(64));
    EXPECT_EQ(dialog->GetHandle(), nullptr);
    EXPECT_TRUE(dialog->GetChildren().empty());

    // Create with a passed height and the report style; the size must still end as a fresh
    // dialog's.
    dialog->Create(nullptr, wxID_ANY, "Report", wxDefaultPosition, wxSize(-1, 500), kReportStyle);
    ReportDialog fresh;
    // The setters called before Create left no trace on the controls made afterwards.
    EXPECT_EQ(MessageOf(*dialog)->GetLabel(), "Warning Label");
    EXPECT_FALSE(ChildOf<wxStaticBitmap>(*dialog)->GetBitmap().IsOk());
    EXPECT_EQ(dialog->GetSize(), fresh.GetSize());
}

TEST(WarningDialogSetters, ShowDontShowAgainReportsWhetherTheCheckBoxChanged)
{
    ReportDialog dialog;
    auto* checkBox = ChildOf<wxCheckBox>(dialog);
    const wxSize hidden = dialog.GetSize();

    // The return is true only when visibility changes; hiding an already hidden box returns false
    // and keeps the size.
    EXPECT_FALSE(dialog.ShowDontShowAgain(false));
    EXPECT_EQ(dialog.GetSize(), hidden);

    EXPECT_TRUE(dialog.ShowDontShowAgain(true));
    EXPECT_TRUE(checkBox->IsShown());
    EXPECT_GT(dialog.GetSize().y, hidden.y);

    EXPECT_FALSE(dialog.ShowDontShowAgain(true));
    EXPECT_TRUE(dialog.ShowDontShowAgain(false));
    EXPECT_FALSE(checkBox->IsShown());
}

TEST(WarningDialogSetters, ShowLinkShowsTheLinkAndRefits)
{
    ReportDialog dialog;
    const wxSize before = dialog.GetSize();
    EXPECT_TRUE(dialog.ShowLink(true));
    EXPECT_TRUE(ChildOf<wxHyperlinkCtrl>(dialog)->IsShown());
    EXPECT_GT(dialog.GetSize().y, before.y);
    EXPECT_EQ(dialog.GetClientSize(), dialog.GetSizer()->GetMinSize());
}

TEST(WarningDialogSetters, SetLinkURLAfterSetLinkLabelChangesOnlyTheAddress)
{
    ReportDialog dialog;
    auto* link = ChildOf<wxHyperlinkCtrl>(dialog);
    // Before any setter runs, both the label and the URL are a single space.
    EXPECT_EQ(link->GetLabel(), " ");
    EXPECT_EQ(link->GetURL(), " ");

    EXPECT_TRUE(dialog.SetLinkLabel("https://www.brakmoor.example/help/myproducts"));
    // Changing the URL afterwards keeps the label set just before.
    EXPECT_TRUE(dialog.SetLinkURL("https://www.brakmoor.example/help/myproducts/themes/"));

    EXPECT_EQ(link->GetLabel(), "https://www.brakmoor.example/help/myproducts");
    EXPECT_EQ(link->GetURL(), "https://www.brakmoor.example/help/myproducts/themes/");
}

TEST(WarningDialogSetters, SetYesButtonLabelRelabelsWithoutLayingOut)
{
    ReportDialog dialog;
    const wxSize before = dialog.GetSize();
    EXPECT_TRUE(dialog.SetYesButtonLabel("Accept"));
    EXPECT_EQ(ButtonOf(dialog, ID_YES_BUTTON)->GetLabel(), "Accept");
    EXPECT_EQ(dialog.GetSize(), before);
}

TEST(WarningDialogSetters, SetBackgroundColourGivesThePanelTheDialogsFormerColour)
{
    ReportDialog dialog;
    auto* panel = ChildOf<wxPanel>(dialog);
    const wxColour initial = dialog.GetBackgroundColour();

    // Each call moves the dialog's previous colour to the panel: first the initial one, then red.
    EXPECT_TRUE(dialog.SetBackgroundColour(*wxRED));
    EXPECT_EQ(dialog.GetBackgroundColour(), *wxRED);
    EXPECT_EQ(panel->GetBackgroundColour(), initial);

    EXPECT_TRUE(dialog.SetBackgroundColour(*wxBLUE));
    EXPECT_EQ(dialog.GetBackgroundColour(), *wxBLUE);
    EXPECT_EQ(panel->GetBackgroundColour(), *wxRED);
}

TEST(WarningDialogSetters, SetIconsAddsTheSystemMenuAndKeepsTheOtherStyleBits)
{
    ReportDialog dialog;
    // Precondition: the report style lacks the system menu, so the flag comes from SetIcons.
    ASSERT_EQ(dialog.GetWindowStyleFlag() & wxSYSTEM_MENU, 0);

    // Even an empty bundle adds wxSYSTEM_MENU.
    dialog.SetIcons(wxIconBundle());
    EXPECT_EQ(dialog.GetWindowStyleFlag(), kReportStyle | wxSYSTEM_MENU);

    wxIcon icon;
    icon.CopyFromBitmap(SquareBitmap(32));
    dialog.SetIcons(wxIconBundle(icon));
    EXPECT_EQ(dialog.GetWindowStyleFlag(), kReportStyle | wxSYSTEM_MENU);
    EXPECT_TRUE(dialog.GetIcons().GetIcon(32).IsOk());
}

TEST(WarningDialogSetters, ShowFocusesTheFirstButtonAndReportsAChange)
{
    ReportDialog dialog;
    dialog.ShowNoButton(true);
    wxButton* yes = ButtonOf(dialog, ID_YES_BUTTON);
    wxButton* no = ButtonOf(dialog, ID_NO_BUTTON);

    EXPECT_TRUE(dialog.Show(true));
    EXPECT_EQ(wxWindow::FindFocus(), yes);

    // Moved off centre and focus moved to No, to show that a second Show(true) redoes both.
    dialog.Move(0, 0);
    no->SetFocus();
    // False because nothing changed, yet the dialog is recentred and Yes refocused.
    EXPECT_FALSE(dialog.Show(true)) << "already shown";
    EXPECT_EQ(dialog.GetPosition(), CentredPosition(dialog.GetSize()));
    EXPECT_EQ(wxWindow::FindFocus(), yes);

    no->SetFocus();
    EXPECT_TRUE(dialog.Show(false));
    EXPECT_FALSE(dialog.IsShown());
    // Hiding also puts the focus back on Yes.
    EXPECT_EQ(wxWindow::FindFocus(), yes);
}

TEST(WarningDialogSetters, ShowLaysTheButtonRowOutAgainAlsoWhenAlreadyShown)
{
    ReportDialog dialog;
    dialog.SetMessage(kThreeSentences, kWrapWidth);
    dialog.Show(true);
    wxButton* yes = ButtonOf(dialog, ID_YES_BUTTON);
    // Relabelled while shown; SetYesButtonLabel does not lay the row out, so the width stays old
    // until Show.
    dialog.SetYesButtonLabel("Accept and close this report");
    const int before = yes->GetSize().x;

    EXPECT_FALSE(dialog.Show(true));
    // The second Show(true) lays the row out, so the button takes its new best width.
    EXPECT_EQ(yes->GetSize().x, yes->GetBestSize().x);
    EXPECT_GT(yes->GetSize().x, before);
}
