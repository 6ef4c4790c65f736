#include "dialog/WarningDialog.h"

#include "dialog/MessageText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace
{
constexpr int kControlBorder = 5;   // around the message grid, the icon, the text, each button
constexpr int kLinkIndent = 52;     // the link's distance from the left (and right) edge
constexpr int kButtonRowGap = 20;   // between the message (or link) and the button row
constexpr int kSpacerSize = 5;      // the stretching spacer that pushes the buttons right
constexpr int kSpacerBorder = 10;   // above and below that spacer
constexpr int kCheckBoxBorder = 10; // around the check box
constexpr int kGridRows = 2;        // the message grid: icon and text side by side in row 0;
constexpr int kGridColumns = 2;     // row 1 stays empty
constexpr int kGridGap = 0;
constexpr int kGrowingColumn = 1; // the message's column of the grid takes any extra width,
constexpr int kGrowingRow = 0;    // and its row any extra height
} // namespace

IMPLEMENT_DYNAMIC_CLASS(WarningDialog, wxDialog)

// clang-format off
BEGIN_EVENT_TABLE(WarningDialog, wxDialog)
    EVT_KEY_DOWN(WarningDialog::OnKeyDown)
    EVT_BUTTON(ID_YES_BUTTON, WarningDialog::OnYesButton)
    EVT_BUTTON(ID_NO_BUTTON, WarningDialog::OnNoButton)
    EVT_BUTTON(ID_CANCEL_BUTTON, WarningDialog::OnCancelButton)
END_EVENT_TABLE()
// clang-format on

WarningDialog::WarningDialog()
{
    Init();
}

WarningDialog::WarningDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                             const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

WarningDialog::~WarningDialog() = default;

void WarningDialog::Init()
{
    m_bitmap = nullptr;
    m_message = nullptr;
    m_dontShowAgain = nullptr;
    m_yesButton = nullptr;
    m_noButton = nullptr;
    m_cancelButton = nullptr;
    m_link = nullptr;
    m_buttonPanel = nullptr;
    m_created = false;
}

bool WarningDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                           const wxPoint& pos, const wxSize& size, long style)
{
    wxDialog::Create(parent, id, caption, pos, size, style, wxDialogNameStr);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    Connect(wxEVT_SIZE, wxSizeEventHandler(WarningDialog::OnSize));
    m_created = true;
    return true;
}

void WarningDialog::CreateControls()
{
    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    auto* messageGrid = new wxFlexGridSizer(kGridRows, kGridColumns, kGridGap, kGridGap);
    messageGrid->AddGrowableCol(kGrowingColumn, 1);
    messageGrid->AddGrowableRow(kGrowingRow, 1);
    topSizer->Add(messageGrid, wxSizerFlags(1).Expand().Border(wxALL, kControlBorder));

    m_bitmap = new wxStaticBitmap(this, wxID_STATIC, wxNullBitmap, wxDefaultPosition, wxDefaultSize,
                                  0, wxStaticBitmapNameStr);
    messageGrid->Add(m_bitmap, wxSizerFlags().Border(wxALL, kControlBorder));

    m_message = new MessageText(this, wxID_STATIC, _("Warning Label"));
    messageGrid->Add(m_message, wxSizerFlags(1).Expand().Border(wxALL, kControlBorder));

    m_link = new wxHyperlinkCtrl(this, ID_LINK, " ", " ", wxDefaultPosition, wxDefaultSize,
                                 wxHL_DEFAULT_STYLE, wxHyperlinkCtrlNameStr);
    topSizer->Add(m_link, wxSizerFlags().Border(wxLEFT | wxRIGHT, kLinkIndent));

    // Expanded to the full width, so that the spacer can push the buttons to the right;
    // no centring flag beside it, which wx 3.2 would assert on for an expanded item.
    m_buttonPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxNO_BORDER | wxTAB_TRAVERSAL, wxPanelNameStr);
    topSizer->Add(m_buttonPanel, wxSizerFlags().Expand().Border(wxTOP, kButtonRowGap));

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_buttonPanel->SetSizer(buttonRow);
    buttonRow->Add(kSpacerSize, kSpacerSize,
                   wxSizerFlags(1).Border(wxTOP | wxBOTTOM, kSpacerBorder));

    const auto addButton = [this, buttonRow](wxWindowID id, const wxString& label)
    {
        auto* button = new wxButton(m_buttonPanel, id, label, wxDefaultPosition, wxDefaultSize,
                                    wxWANTS_CHARS, wxDefaultValidator, wxButtonNameStr);
        buttonRow->Add(button, wxSizerFlags().Border(wxALL, kControlBorder));
        return button;
    };
    m_yesButton = addButton(ID_YES_BUTTON, _("Yes"));
    m_noButton = addButton(ID_NO_BUTTON, _("No"));
    m_cancelButton = addButton(ID_CANCEL_BUTTON, _("Cancel"));

    for (wxButton* button : {m_yesButton, m_noButton, m_cancelButton})
    {
        button->Connect(button->GetId(), wxEVT_KEY_DOWN,
                        wxKeyEventHandler(WarningDialog::OnKeyDown), nullptr, this);
        button->Connect(button->GetId(), wxEVT_CHAR, wxKeyEventHandler(WarningDialog::OnButtonChar),
                        nullptr, this);
    }

    // Hidden, as every report has it; placed with no vertical alignment flag, which
    // means nothing in a vertical sizer and makes wx 3.2 assert.
    m_dontShowAgain =
        new wxCheckBox(this, ID_DONT_SHOW_AGAIN, _("Don't show this message again"),
                       wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, wxCheckBoxNameStr);
    topSizer->Add(m_dontShowAgain, wxSizerFlags().Border(wxALL, kCheckBoxBorder));
    m_dontShowAgain->Show(false);

    m_yesButton->SetFocus();
    m_cancelButton->Show(false);
    m_noButton->Show(false);
    m_link->Show(false);
}

void WarningDialog::SetMessage(const wxString& text, const int& wrapWidth)
{
    if (!m_created)
        return;
    // The label is set once, already wrapped, rather than set and then wrapped by
    // wxStaticText::Wrap: the same text in the end, measured once instead of twice.
    m_message->SetLabel(wrapWidth == kNoWrap ? text : WrappedText(*m_message, text, wrapWidth));
    Fit();
}

void WarningDialog::SetMessageBitmap(const wxBitmap& bitmap)
{
    if (!m_created)
        return;
    m_bitmap->SetBitmap(bitmap);
    Fit();
}

bool WarningDialog::ShowDontShowAgain(const bool& show)
{
    const bool changed = m_dontShowAgain->Show(show);
    Fit();
    return changed;
}

bool WarningDialog::ShowCancelButton(const bool& show)
{
    m_cancelButton->Show(show);
    m_buttonPanel->Layout();
    return true;
}

bool WarningDialog::ShowNoButton(const bool& show)
{
    m_noButton->Show(show);
    m_buttonPanel->Layout();
    return true;
}

bool WarningDialog::SetYesButtonLabel(const wxString& label)
{
    m_yesButton->SetLabel(label);
    return true;
}

bool WarningDialog::ShowLink(const bool& show)
{
    m_link->Show(show);
    Fit();
    return true;
}

bool WarningDialog::SetLinkLabel(const wxString& label)
{
    m_link->SetLabel(label);
    return true;
}

bool WarningDialog::SetLinkURL(const wxString& url)
{
    m_link->SetURL(url);
    return true;
}

bool WarningDialog::Show(bool show)
{
    m_buttonPanel->Layout();
    Centre(wxBOTH);
    const bool changed = wxDialog::Show(show);
    m_yesButton->SetFocus();
    return changed;
}

bool WarningDialog::SetBackgroundColour(const wxColour& colour)
{
    const wxColour previous = GetBackgroundColour();
    wxDialog::SetBackgroundColour(colour);
    m_buttonPanel->SetBackgroundColour(previous);
    return true;
}

void WarningDialog::SetIcons(const wxIconBundle& icons)
{
    SetWindowStyleFlag(GetWindowStyleFlag() | wxSYSTEM_MENU);
    wxDialog::SetIcons(icons);
}

// The size hints count a window frame that wxGTK learns only once a window manager has
// framed the shown dialog; wxGTK then keeps the outer size and takes the frame out of the
// content. Give the content back the room that the sizer asks for.
void WarningDialog::OnSize(wxSizeEvent& event)
{
    const wxSize needed = GetSizer()->GetMinSize();
    const wxSize client = GetClientSize();
    if (IsShown() && (client.x < needed.x || client.y < needed.y))
    {
        SetMinClientSize(needed);
        SetClientSize(needed);
    }
    event.Skip();
}

void WarningDialog::OnYesButton(wxCommandEvent& event)
{
    EndIfModal(event, wxYES);
}

void WarningDialog::OnNoButton(wxCommandEvent& event)
{
    EndIfModal(event, wxNO);
}

void WarningDialog::OnCancelButton(wxCommandEvent& event)
{
    EndIfModal(event, wxCANCEL);
}

void WarningDialog::EndIfModal(wxCommandEvent& click, int code)
{
    if (IsModal())
        EndModal(code);
    click.Skip();
}

void WarningDialog::OnKeyDown(wxKeyEvent& event)
{
    // A key pressed with Ctrl is taken here and does nothing.
    if (event.ControlDown())
        return;

    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE)
        EndModal(wxCANCEL);
    else if (key == 'y' || key == 'Y')
        EndModal(wxYES);
    else if (key == 'n' || key == 'N')
        EndModal(wxNO);
    else
        OnFocusKey(key);
    event.Skip();
}

void WarningDialog::OnFocusKey(int key)
{
    const wxWindow* focus = FindFocus();
    switch (key)
    {
    case WXK_RETURN:
        OnReturnKey(focus);
        break;
    case WXK_TAB:
        OnTabKey(focus);
        break;
    case WXK_RIGHT:
        OnRightKey(focus);
        break;
    case WXK_LEFT:
        OnLeftKey(focus);
        break;
    default:
        break;
    }
}

void WarningDialog::OnReturnKey(const wxWindow* focus)
{
    if (focus == m_yesButton)
        EndModal(wxYES);
    else if (focus == m_noButton)
        EndModal(wxNO);
    else if (focus == m_cancelButton)
        EndModal(wxCANCEL);
}

// Tab goes forward only (Shift is not looked at) and wraps round to the first button.
void WarningDialog::OnTabKey(const wxWindow* focus)
{
    if (focus == m_yesButton)
        FocusIfShown(m_noButton);
    else if (focus == m_noButton && m_cancelButton->IsShown())
        m_cancelButton->SetFocus();
    else if (focus == m_noButton || focus == m_cancelButton)
        m_yesButton->SetFocus();
}

void WarningDialog::OnRightKey(const wxWindow* focus)
{
    if (focus == m_yesButton)
        FocusIfShown(m_noButton);
    else if (focus == m_noButton)
        FocusIfShown(m_cancelButton);
}

void WarningDialog::OnLeftKey(const wxWindow* focus)
{
    if (focus == m_noButton)
        m_yesButton->SetFocus();
    else if (focus == m_cancelButton)
        FocusIfShown(m_noButton);
}

void WarningDialog::FocusIfShown(wxButton* button)
{
    if (button->IsShown())
        button->SetFocus();
}

// GTK follows a key-down that wx handlers skipped with its own focus moves (Tab, arrows)
// and button activation (Return). OnKeyDown has already answered these keys, so they stop
// here; other keys, the space bar's click among them, go on as usual.
void WarningDialog::OnButtonChar(wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_TAB:
    case WXK_RETURN:
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_UP:
    case WXK_DOWN:
        break;
    default:
        event.Skip();
        break;
    }
}
