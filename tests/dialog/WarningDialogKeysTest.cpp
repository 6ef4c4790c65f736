/*
 * Drives a WarningDialog through a table of key-downs and a set of button clicks, and checks what
 * each one does. For a key case the test shows the case's buttons plus the link, focuses one
 * window inside a modal run, and sends it a hand-built key-down (or sends it to the dialog when
 * the focus is elsewhere). It then compares the ShowModal result, the focus afterwards and whether
 * the handler skipped the event against the row. Click cases check that a click ends a modal run
 * with the button's code, and that a click on a dialog shown without a modal run leaves it open.
 */
#include "tests/dialog/DialogTestSupport.h"

#include <gtest/gtest.h>
#include <wx/hyperlink.h>

#include <ostream>

namespace
{
// Which buttons a case shows; the first is always shown.
enum class Shown
{
    Yes,
    YesNo,
    YesCancel,
    YesNoCancel
};

// Where the focus is. Elsewhere puts it on the link and sends the key to the dialog itself,
// the one other window whose key-downs the dialog handles.
enum class Focus
{
    Yes,
    No,
    Cancel,
    Elsewhere
};

// One row of the key table: the buttons to show, where the focus starts, the key with its
// modifiers, and the three expected results.
struct KeyCase
{
    Shown shown;
    Focus focus;
    int key;
    int modifiers; // wxMOD_ flags
    int code;      // what ShowModal returns; kNotEnded when the key does not end the run
    // Resolved through WindowFor on the same dialog and compared with FindFocus read right after
    // the key.
    Focus focusAfter;
    // Expected GetSkipped after handling; true means the handler passed the key on to further
    // handlers.
    bool skipped;
};

// Used only for test output; "?" is reached only for a value outside the enum.
const char* Name(Focus focus)
{
    switch (focus)
    {
    case Focus::Yes:
        return "Yes";
    case Focus::No:
        return "No";
    case Focus::Cancel:
        return "Cancel";
    case Focus::Elsewhere:
        return "elsewhere";
    }
    return "?";
}

const char* Name(Shown shown)
{
    switch (shown)
    {
    case Shown::Yes:
        return "Yes";
    case Shown::YesNo:
        return "Yes+No";
    case Shown::YesCancel:
        return "Yes+Cancel";
    case Shown::YesNoCancel:
        return "Yes+No+Cancel";
    }
    return "?";
}

// Lets gtest print a failing row; the key prints as its integer code, so 'Y' appears as 89, and
// the expected results are not printed.
std::ostream& operator<<(std::ostream& os, const KeyCase& c)
{
    os << "shown " << Name(c.shown) << ", focus " << Name(c.focus) << ", key " << c.key;
    if (c.modifiers & wxMOD_CONTROL)
        os << "+Ctrl";
    if (c.modifiers & wxMOD_SHIFT)
        os << "+Shift";
    if (c.modifiers & wxMOD_ALT)
        os << "+Alt";
    return os;
}

// Elsewhere maps to the dialog's hyperlink, which ShowButtons shows in every case so that it can
// take the focus; null comes back only for a value outside the enum.
wxWindow* WindowFor(WarningDialog& dialog, Focus focus)
{
    switch (focus)
    {
    case Focus::Yes:
        return ButtonOf(dialog, ID_YES_BUTTON);
    case Focus::No:
        return ButtonOf(dialog, ID_NO_BUTTON);
    case Focus::Cancel:
        return ButtonOf(dialog, ID_CANCEL_BUTTON);
    case Focus::Elsewhere:
        return ChildOf<wxHyperlinkCtrl>(dialog);
    }
    return nullptr;
}

// Yes is left as the dialog has it, so every case shows it, as the Shown comment requires.
void ShowButtons(WarningDialog& dialog, Shown shown)
{
    dialog.ShowNoButton(shown == Shown::YesNo || shown == Shown::YesNoCancel);
    dialog.ShowCancelButton(shown == Shown::YesCancel || shown == Shown::YesNoCancel);
    dialog.ShowLink(true);
}

// A key-down as the toolkit delivers it to `target`.
bool SendKeyDown(wxWindow& target, int key, int modifiers)
{
    // Built by hand and handed to HandleWindowEvent, so it reaches only the handlers of target and
    // of the windows it passes the event to, with no real keyboard input.
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.SetEventObject(&target);
    event.SetId(target.GetId());
    event.m_keyCode = key;
    // Keys below WXK_START carry their character, so WXK_ESCAPE and WXK_TAB keep theirs, while
    // special keys such as WXK_LEFT get WXK_NONE.
    event.m_uniChar = key < WXK_START ? key : WXK_NONE;
    event.SetControlDown(modifiers & wxMOD_CONTROL);
    event.SetShiftDown(modifiers & wxMOD_SHIFT);
    event.SetAltDown(modifiers & wxMOD_ALT);
    target.HandleWindowEvent(event);
    return event.GetSkipped();
}

// Short names for the modifier masks, so that each table row stays on one line.
constexpr int kNone = 0;
constexpr int kCtrl = wxMOD_CONTROL;
constexpr int kShift = wxMOD_SHIFT;
constexpr int kAlt = wxMOD_ALT;

// Ending the run hides the dialog, and hiding puts the focus back on the first button.
const KeyCase kKeyCases[] = {
    // Ctrl: nothing happens and the key is not passed on.
    {Shown::YesNoCancel, Focus::Yes, 'Y', kCtrl, kNotEnded, Focus::Yes, false},
    {Shown::YesNoCancel, Focus::No, 'N', kCtrl, kNotEnded, Focus::No, false},
    {Shown::YesNoCancel, Focus::Cancel, WXK_ESCAPE, kCtrl, kNotEnded, Focus::Cancel, false},
    {Shown::YesNoCancel, Focus::No, WXK_RETURN, kCtrl, kNotEnded, Focus::No, false},
    {Shown::YesNoCancel, Focus::Yes, WXK_TAB, kCtrl, kNotEnded, Focus::Yes, false},
    {Shown::Yes, Focus::Elsewhere, 'Y', kCtrl | kShift, kNotEnded, Focus::Elsewhere, false},

    // Escape, y and n act wherever the focus is and whichever buttons are shown.
    {Shown::Yes, Focus::Yes, WXK_ESCAPE, kNone, wxCANCEL, Focus::Yes, true},
    {Shown::Yes, Focus::Yes, 'Y', kNone, wxYES, Focus::Yes, true},
    {Shown::Yes, Focus::Yes, 'y', kNone, wxYES, Focus::Yes, true},
    {Shown::Yes, Focus::Yes, 'N', kNone, wxNO, Focus::Yes, true},
    {Shown::Yes, Focus::Yes, 'n', kNone, wxNO, Focus::Yes, true},
    {Shown::YesNoCancel, Focus::Cancel, 'Y', kShift, wxYES, Focus::Yes, true},
    {Shown::YesNoCancel, Focus::No, WXK_ESCAPE, kAlt, wxCANCEL, Focus::Yes, true},
    {Shown::YesCancel, Focus::Cancel, 'n', kAlt, wxNO, Focus::Yes, true},
    {Shown::Yes, Focus::Elsewhere, 'y', kNone, wxYES, Focus::Yes, true},
    {Shown::Yes, Focus::Elsewhere, 'N', kShift, wxNO, Focus::Yes, true},
    {Shown::Yes, Focus::Elsewhere, WXK_ESCAPE, kNone, wxCANCEL, Focus::Yes, true},

    // Return answers with the focused button.
    {Shown::Yes, Focus::Yes, WXK_RETURN, kNone, wxYES, Focus::Yes, true},
    {Shown::YesNoCancel, Focus::No, WXK_RETURN, kNone, wxNO, Focus::Yes, true},
    {Shown::YesNoCancel, Focus::Cancel, WXK_RETURN, kNone, wxCANCEL, Focus::Yes, true},
    {Shown::YesNo, Focus::Yes, WXK_RETURN, kShift, wxYES, Focus::Yes, true},
    {Shown::YesNo, Focus::No, WXK_RETURN, kAlt, wxNO, Focus::Yes, true},
    {Shown::YesNoCancel, Focus::Elsewhere, WXK_RETURN, kNone, kNotEnded, Focus::Elsewhere, true},

    // Tab goes forward through the shown buttons and round to the first; Shift changes nothing.
    {Shown::Yes, Focus::Yes, WXK_TAB, kNone, kNotEnded, Focus::Yes, true},
    {Shown::YesNoCancel, Focus::Yes, WXK_TAB, kNone, kNotEnded, Focus::No, true},
    {Shown::YesNoCancel, Focus::No, WXK_TAB, kNone, kNotEnded, Focus::Cancel, true},
    {Shown::YesNoCancel, Focus::Cancel, WXK_TAB, kNone, kNotEnded, Focus::Yes, true},
    {Shown::YesNoCancel, Focus::Yes, WXK_TAB, kShift, kNotEnded, Focus::No, true},
    {Shown::YesNoCancel, Focus::Cancel, WXK_TAB, kShift, kNotEnded, Focus::Yes, true},
    {Shown::YesCancel, Focus::Yes, WXK_TAB, kNone, kNotEnded, Focus::Yes, true},
    {Shown::YesCancel, Focus::Cancel, WXK_TAB, kNone, kNotEnded, Focus::Yes, true},
    {Shown::YesNo, Focus::No, WXK_TAB, kNone, kNotEnded, Focus::Yes, true},
    {Shown::YesNoCancel, Focus::Elsewhere, WXK_TAB, kNone, kNotEnded, Focus::Elsewhere, true},

    // Right moves to the next shown button and stops at the last.
    {Shown::Yes, Focus::Yes, WXK_RIGHT, kNone, kNotEnded, Focus::Yes, true},
    {Shown::YesNoCancel, Focus::Yes, WXK_RIGHT, kNone, kNotEnded, Focus::No, true},
    {Shown::YesNoCancel, Focus::No, WXK_RIGHT, kNone, kNotEnded, Focus::Cancel, true},
    {Shown::YesNoCancel, Focus::Cancel, WXK_RIGHT, kNone, kNotEnded, Focus::Cancel, true},
    {Shown::YesCancel, Focus::Yes, WXK_RIGHT, kNone, kNotEnded, Focus::Yes, true},
    {Shown::YesNo, Focus::No, WXK_RIGHT, kNone, kNotEnded, Focus::No, true},
    {Shown::YesNoCancel, Focus::Elsewhere, WXK_RIGHT, kNone, kNotEnded, Focus::Elsewhere, true},

    // Left moves to the previous shown button and stops at the first.
    {Shown::Yes, Focus::Yes, WXK_LEFT, kNone, kNotEnded, Focus::Yes, true},
    {Shown::YesNoCancel, Focus::Yes, WXK_LEFT, kNone, kNotEnded, Focus::Yes, true},
    {Shown::YesNoCancel, Focus::No, WXK_LEFT, kNone, kNotEnded, Focus::Yes, true},
    {Shown::YesNoCancel, Focus::Cancel, WXK_LEFT, kNone, kNotEnded, Focus::No, true},
    {Shown::YesCancel, Focus::Cancel, WXK_LEFT, kNone, kNotEnded, Focus::Cancel, true},
    {Shown::YesNoCancel, Focus::Elsewhere, WXK_LEFT, kNone, kNotEnded, Focus::Elsewhere, true},

    // Any other key does nothing and is passed on.
    {Shown::YesNoCancel, Focus::No, 'A', kNone, kNotEnded, Focus::No, true},
    {Shown::YesNoCancel, Focus::Yes, WXK_SPACE, kNone, kNotEnded, Focus::Yes, true},
    {Shown::YesNoCancel, Focus::Yes, WXK_DOWN, kNone, kNotEnded, Focus::Yes, true},
    {Shown::YesNoCancel, Focus::Cancel, WXK_UP, kNone, kNotEnded, Focus::Cancel, true},
};

// Empty fixture; each instance gets one row of kKeyCases through GetParam.
class WarningDialogKeyTest : public ::testing::TestWithParam<KeyCase>
{
};

} // namespace

TEST_P(WarningDialogKeyTest, AKeyDownOnTheFocusedWindowAnswersByTheTable)
{
    const KeyCase& c = GetParam();
    ReportDialog dialog;
    ShowButtons(dialog, c.shown);
    wxWindow* focused = WindowFor(dialog, c.focus);
    // Follows the Focus comment: the link holds the focus, but the key goes to the dialog.
    wxWindow* target = c.focus == Focus::Elsewhere ? &dialog : focused;

    // Written inside the callback while the modal loop runs, and captured by reference so that the
    // values outlive the run.
    wxWindow* focusBefore = nullptr;
    wxWindow* focusAfter = nullptr;
    bool skipped = false;
    // Rows whose key does not end the run expect kNotEnded, so in that case the run must come back
    // with that code after the callback.
    const int code = RunModal(dialog,
                              [&]
                              {
                                  // The focus is set inside the run, after the dialog is shown.
                                  // Showing puts it on the first button, so setting it earlier
                                  // would be undone.
                                  focused->SetFocus();
                                  focusBefore = wxWindow::FindFocus();
                                  skipped = SendKeyDown(*target, c.key, c.modifiers);
                                  focusAfter = wxWindow::FindFocus();
                              });

    // ASSERT rather than EXPECT: if the starting focus is wrong, the other results say nothing
    // about the row.
    ASSERT_EQ(focusBefore, focused) << "the case's focus could not be set";
    EXPECT_EQ(code, c.code);
    // Rows that end the run expect Yes here, because ending hides the dialog and hiding refocuses
    // the first button before FindFocus is read.
    EXPECT_EQ(focusAfter, WindowFor(dialog, c.focusAfter));
    EXPECT_EQ(skipped, c.skipped);
}

INSTANTIATE_TEST_SUITE_P(Table, WarningDialogKeyTest, ::testing::ValuesIn(kKeyCases));

namespace
{
// A button id and the code a click on it should end the modal run with.
struct ClickCase
{
    int id;
    int code;
};

std::ostream& operator<<(std::ostream& os, const ClickCase& c)
{
    return os << "button " << c.id;
}

class WarningDialogClickTest : public ::testing::TestWithParam<ClickCase>
{
};

// A click as the button reports it.
bool Click(wxButton& button)
{
    // A wxEVT_BUTTON command event sent to the button itself. Command events propagate up to
    // parent windows, so the dialog's handler sees it; the return is whether that handler skipped
    // it.
    wxCommandEvent event(wxEVT_BUTTON, button.GetId());
    event.SetEventObject(&button);
    button.HandleWindowEvent(event);
    return event.GetSkipped();
}

} // namespace

TEST_P(WarningDialogClickTest, AClickEndsTheModalRunWithTheButtonsCode)
{
    ReportDialog dialog;
    ShowButtons(dialog, Shown::YesNoCancel);
    bool skipped = false;
    const int code = RunModal(dialog, [&] { skipped = Click(*ButtonOf(dialog, GetParam().id)); });
    EXPECT_EQ(code, GetParam().code);
    // The click must both end the run and be passed on.
    EXPECT_TRUE(skipped);
}

TEST_P(WarningDialogClickTest, AClickOnADialogShownWithoutShowModalLeavesItOpen)
{
    ReportDialog dialog;
    ShowButtons(dialog, Shown::YesNoCancel);
    // Show rather than ShowModal, so no modal run exists for the click to end.
    dialog.Show(true);
    EXPECT_TRUE(Click(*ButtonOf(dialog, GetParam().id)));
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_FALSE(dialog.IsModal());
}

// Yes, No and Cancel each end the run with wxYES, wxNO and wxCANCEL respectively.
INSTANTIATE_TEST_SUITE_P(Buttons, WarningDialogClickTest,
                         ::testing::Values(ClickCase{ID_YES_BUTTON, wxYES},
                                           ClickCase{ID_NO_BUTTON, wxNO},
                                           ClickCase{ID_CANCEL_BUTTON, wxCANCEL}));
