/*
 * Checks how WarningDialog arranges its controls: what a fresh dialog holds, the ids, names and
 * parents of its children, and where controls stand once shown. Pixel constants mirror the
 * dialog's sizer borders and gaps, so the expected positions are sums of these and of measured
 * widths. Geometry of a shown dialog is read inside RunModal callbacks, after layout. Unshown
 * dialogs are compared with their sizers' minimum sizes. Several tests set a long message wrapped
 * at 380 pixels, which makes the dialog wider than its button row and leaves spare room that shows
 * whether the buttons sit at the right end.
 */
#include "tests/dialog/DialogTestSupport.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <memory>
#include <ostream>

namespace
{
// Two neighbouring buttons are therefore 2 * kBorder apart, one border from each side.
constexpr int kBorder = 5;        // around the message grid, its two controls and each button
// Compared with the link's x in the dialog's client coordinates.
constexpr int kLinkIndent = 52;   // the link's distance from the left edge
constexpr int kButtonRowGap = 20; // above the button panel
constexpr int kSpacerWidth = 5;   // the stretching spacer left of the buttons

// Long enough that, wrapped at 380, the message grid is wider than the button row.
const char* const kLongText = "The package has been successfully installed. You can access the "
                              "files in the themes folder. Lumivane shows them at its next start.";

// The wxPanel child that ChildOf finds; the id test below shows it is the buttons' parent.
wxPanel* ButtonPanelOf(wxWindow& dialog)
{
    return ChildOf<wxPanel>(dialog);
}

} // namespace

// Hidden controls still exist with their labels, so their defaults can be read without showing
// anything. The icon is shown even though its bitmap is not OK.
TEST(WarningDialogLayout, AFreshDialogShowsAnEmptyIconTheDefaultTextAndOneYesButton)
{
    ReportDialog dialog;

    auto* icon = ChildOf<wxStaticBitmap>(dialog);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->IsShown());
    EXPECT_FALSE(icon->GetBitmap().IsOk());
    auto* message = ChildOf<wxStaticText>(dialog);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->IsShown());
    EXPECT_EQ(message->GetLabel(), "Warning Label");

    EXPECT_TRUE(ButtonOf(dialog, ID_YES_BUTTON)->IsShown());
    EXPECT_EQ(ButtonOf(dialog, ID_YES_BUTTON)->GetLabel(), "Yes");
    EXPECT_FALSE(ButtonOf(dialog, ID_NO_BUTTON)->IsShown());
    EXPECT_EQ(ButtonOf(dialog, ID_NO_BUTTON)->GetLabel(), "No");
    EXPECT_FALSE(ButtonOf(dialog, ID_CANCEL_BUTTON)->IsShown());
    EXPECT_EQ(ButtonOf(dialog, ID_CANCEL_BUTTON)->GetLabel(), "Cancel");
    EXPECT_FALSE(ChildOf<wxHyperlinkCtrl>(dialog)->IsShown());
    EXPECT_FALSE(ChildOf<wxCheckBox>(dialog)->IsShown());
    EXPECT_EQ(ChildOf<wxCheckBox>(dialog)->GetLabel(), "Don't show this message again");
    EXPECT_FALSE(dialog.IsShown());
}

// The hyperlink and the check box both carry id 10004, which is why controls are looked up by type
// here and not by id.
TEST(WarningDialogLayout, TheControlsCarryTheFixedIdsAndTheFrameworksDefaultNames)
{
    ReportDialog dialog;
    wxPanel* panel = ButtonPanelOf(dialog);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_EQ(panel->GetName(), "panel");

    struct Expected
    {
        wxWindow* control;
        int id;
        const char* name;
        wxWindow* parent;
    };
    const Expected controls[] = {
        {ChildOf<wxStaticBitmap>(dialog), wxID_STATIC, "staticBitmap", &dialog},
        {ChildOf<wxStaticText>(dialog), wxID_STATIC, "staticText", &dialog},
        {ChildOf<wxHyperlinkCtrl>(dialog), 10004, "hyperlink", &dialog},
        {ButtonOf(dialog, 10001), 10001, "button", panel},
        {ButtonOf(dialog, 10002), 10002, "button", panel},
        {ButtonOf(dialog, 10003), 10003, "button", panel},
        {ChildOf<wxCheckBox>(dialog), 10004, "check", &dialog},
    };
    // Every failure message names the control, or gives its id in the name check, so that a
    // failing row can be told apart.
    for (const Expected& expected : controls)
    {
        ASSERT_NE(expected.control, nullptr) << expected.name;
        EXPECT_EQ(expected.control->GetId(), expected.id) << expected.name;
        EXPECT_EQ(expected.control->GetName(), expected.name) << expected.id;
        EXPECT_EQ(expected.control->GetParent(), expected.parent) << expected.name;
    }
}

TEST(WarningDialogLayout, TheYesButtonHasTheFocusAfterConstruction)
{
    ReportDialog dialog;
    EXPECT_EQ(wxWindow::FindFocus(), ButtonOf(dialog, ID_YES_BUTTON));
}

class WarningDialogSizeTest : public ::testing::TestWithParam<wxSize>
{
};

// Whatever size the constructor gets, whether too small as 10x10, wider as 800x600, or only a
// height, the dialog ends at the minimum of its sizers, the same as one made with wxDefaultSize.
TEST_P(WarningDialogSizeTest, TheDialogTakesTheMinimumSizeOfItsSizersWhateverSizeWasPassed)
{
    ReportDialog fresh(GetParam());
    ReportDialog reference(wxDefaultSize);

    EXPECT_EQ(fresh.GetSize(), fresh.GetMinSize());
    EXPECT_EQ(fresh.GetSize(), reference.GetSize());
    // No extra room: the client area is exactly what the top sizer needs.
    EXPECT_EQ(fresh.GetClientSize(), fresh.GetSizer()->GetMinSize());
}

INSTANTIATE_TEST_SUITE_P(PassedSizes, WarningDialogSizeTest,
                         ::testing::Values(wxSize(-1, 500), wxSize(800, 600), wxSize(10, 10),
                                           wxDefaultSize));

TEST(WarningDialogLayout, HiddenControlsTakeNoRoom)
{
    ReportDialog dialog;
    // Item 0 of the top sizer is the message grid's sizer.
    const wxSize grid = dialog.GetSizer()->GetItem(size_t{0})->GetSizer()->GetMinSize();
    const wxSize panel = ButtonPanelOf(dialog)->GetBestSize();
    const wxSize yes = ButtonOf(dialog, ID_YES_BUTTON)->GetBestSize();

    // The button row holds the spacer and Yes alone; the dialog the message grid and the
    // button panel alone.
    EXPECT_EQ(panel.x, kSpacerWidth + yes.x + 2 * kBorder);
    // With a 300x60 grid and that panel, the client width is max(310, 95) = 310 and the height is
    // 60 + 10 + 20 + panel height. Any hidden control taking room would add to these.
    EXPECT_EQ(dialog.GetClientSize(), wxSize(std::max(grid.x + 2 * kBorder, panel.x),
                                             grid.y + 2 * kBorder + kButtonRowGap + panel.y));
}

TEST(WarningDialogLayout, ADialogWithoutParentIsCentredOnTheScreen)
{
    ReportDialog dialog;
    // CentredPosition gives the screen-centred position for a size.
    EXPECT_EQ(dialog.GetPosition(), CentredPosition(dialog.GetSize()));
}

TEST(WarningDialogLayout, AShownDialogIsCentredAtItsFinalSize)
{
    ReportDialog dialog;
    // This changes the size after construction, so centring is checked at the size actually shown.
    dialog.SetMessage(kLongText, 380);
    wxRect shown;
    RunModal(dialog, [&] { shown = dialog.GetRect(); });
    EXPECT_EQ(shown.GetPosition(), CentredPosition(shown.GetSize()));
}

TEST(WarningDialogLayout, TheYesButtonStandsAtTheRightEndOfTheRow)
{
    ReportDialog dialog;
    dialog.SetMessage(kLongText, 380);
    // A label other than the default, so that the width check below is not met by the default
    // button alone.
    dialog.SetYesButtonLabel("Accept");
    wxRect yes;
    int rowWidth = 0;
    RunModal(dialog,
             [&]
             {
                 yes = ButtonOf(dialog, ID_YES_BUTTON)->GetRect();
                 rowWidth = ButtonPanelOf(dialog)->GetClientSize().x;
             });

    // Guard: without spare room, a button at the left end would also pass the next check.
    EXPECT_GT(rowWidth, yes.width + kSpacerWidth + 2 * kBorder) << "the row has room to spare";
    // GetRight is the last pixel column, so +1 gives the right edge; one border then separates it
    // from the row's end.
    EXPECT_EQ(yes.GetRight() + 1 + kBorder, rowWidth);
    // The button is not stretched into the spare room.
    EXPECT_EQ(yes.width, ButtonOf(dialog, ID_YES_BUTTON)->GetBestSize().x);
}

TEST(WarningDialogLayout, AShownLinkStandsBetweenTheMessageAndTheButtons52PixelsFromTheLeft)
{
    ReportDialog dialog;
    dialog.SetLinkLabel("https://www.brakmoor.example/help/myproducts");
    dialog.ShowLink(true);
    wxRect message, link, panel;
    RunModal(dialog,
             [&]
             {
                 message = ChildOf<wxStaticText>(dialog)->GetRect();
                 link = ChildOf<wxHyperlinkCtrl>(dialog)->GetRect();
                 panel = ButtonPanelOf(dialog)->GetRect();
             });

    EXPECT_EQ(link.x, kLinkIndent);
    EXPECT_GT(link.y, message.GetBottom());
    // The button panel starts one gap below the link, so the hidden check box between them takes
    // no room.
    EXPECT_EQ(panel.y, link.GetBottom() + 1 + kButtonRowGap);
}

TEST(WarningDialogLayout, ShowingNoAndCancelKeepsTheDialogsSize)
{
    ReportDialog dialog;
    const wxSize before = dialog.GetSize();
    // Both return true because each call changes the button's visibility, yet neither refits the
    // dialog.
    EXPECT_TRUE(dialog.ShowNoButton(true));
    EXPECT_TRUE(dialog.ShowCancelButton(true));
    EXPECT_EQ(dialog.GetSize(), before);
}

TEST(WarningDialogLayout, ShownNoAndCancelStandRightOfYesInOrderAtTheRightEnd)
{
    ReportDialog dialog;
    dialog.ShowNoButton(true);
    dialog.ShowCancelButton(true);
    dialog.SetMessage(kLongText, 380); // refits the dialog round the wider row
    wxRect yes, no, cancel;
    int rowWidth = 0;
    RunModal(dialog,
             [&]
             {
                 yes = ButtonOf(dialog, ID_YES_BUTTON)->GetRect();
                 no = ButtonOf(dialog, ID_NO_BUTTON)->GetRect();
                 cancel = ButtonOf(dialog, ID_CANCEL_BUTTON)->GetRect();
                 rowWidth = ButtonPanelOf(dialog)->GetClientSize().x;
             });

    // Each gap is 2 * kBorder, one border from each neighbour.
    EXPECT_EQ(no.x, yes.GetRight() + 1 + 2 * kBorder);
    EXPECT_EQ(cancel.x, no.GetRight() + 1 + 2 * kBorder);
    EXPECT_EQ(cancel.GetRight() + 1 + kBorder, rowWidth);
    EXPECT_EQ(no.y, yes.y);
    EXPECT_EQ(cancel.y, yes.y);
}

TEST(WarningDialogLayout, TheClassRecordMakesADialogWithoutWindowOrControls)
{
    // The class record makes a dialog without calling Create; the unique_ptr owns it through its
    // wxObject base.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("WarningDialog"));
    auto* dialog = dynamic_cast<WarningDialog*>(made.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(wxString(dialog->GetClassInfo()->GetClassName()), "WarningDialog");
    EXPECT_EQ(wxString(dialog->GetClassInfo()->GetBaseClassName1()), "wxDialog");
    // No native window and no children exist until Create.
    EXPECT_EQ(dialog->GetHandle(), nullptr);
    EXPECT_TRUE(dialog->GetChildren().empty());
}

TEST(WarningDialogLayout, AShownDialogWhoseContentLosesRoomTakesItBack)
{
    ReportDialog dialog;
    dialog.SetMessage(kLongText, 380);
    const wxSize needed = dialog.GetClientSize();
    // The code passed to EndModal by the size handler below, so a run that returns it ended there.
    constexpr int kRoomBack = 1;

    // A window manager may size the window in its own time, so the run ends once a size
    // change has given the content its room back (at once when there is none).
    dialog.Bind(wxEVT_SIZE,
                [&dialog, needed](wxSizeEvent& event)
                {
                    // Skip so that the dialog's own size handling still runs on this event.
                    event.Skip();
                    // Deferred until that handling has had its turn, by which time the dialog may
                    // have restored its content's room.
                    dialog.CallAfter(
                        [&dialog, needed]
                        {
                            // IsModal keeps EndModal from being called on size events that arrive
                            // when no modal run is active.
                            if (dialog.IsModal() && dialog.GetClientSize() == needed)
                                dialog.EndModal(kRoomBack);
                        });
                });
    const int code = RunModalWhenActive(dialog,
                                        [&dialog]
                                        {
                                            // As a window manager's frame does once it is
                                            // counted: the outer size stays, the content
                                            // loses the frame's room.
                                            dialog.SetMinSize(wxDefaultSize);
                                            // Shrinks the outer size by 2x25 pixels, which takes
                                            // that room away from the content.
                                            dialog.SetSize(dialog.GetSize() - wxSize(2, 25));
                                        });

    EXPECT_EQ(code, kRoomBack);
    EXPECT_EQ(dialog.GetClientSize(), needed);
    // The content's needed size also became its minimum client size.
    EXPECT_EQ(dialog.GetMinClientSize(), needed);
}
