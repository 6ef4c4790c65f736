#ifndef BMUNPACK_DIALOG_WARNINGDIALOG_H
#define BMUNPACK_DIALOG_WARNINGDIALOG_H

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxHyperlinkCtrl;
class wxPanel;
class wxStaticBitmap;
class wxStaticText;

// The report dialog's fixed window ids. The buttons use their own ids rather than the
// standard wxID_YES, wxID_NO and wxID_CANCEL; the link and the check box share one.
enum WarningDialogId
{
    ID_YES_BUTTON = 10001,
    ID_NO_BUTTON = 10002,
    ID_CANCEL_BUTTON = 10003,
    ID_LINK = 10004,
    ID_DONT_SHOW_AGAIN = ID_LINK
};

// The modal window that reports the outcome of an install: an icon beside a message, an
// optional link, a row of up to three buttons (only the first shown at first) and a hidden
// "Don't show this message again" box. A modal run ends with wxYES, wxNO or wxCANCEL (the
// button flags, not window ids) from a click or a key: Escape, y, n, or Return on a button;
// Tab and the arrow keys move the focus between the shown buttons.
class WarningDialog : public wxDialog
{
    DECLARE_DYNAMIC_CLASS(WarningDialog)

public:
    // SetMessage's wrap width that leaves the text as it is.
    static constexpr int kNoWrap = -1;

    // Makes no window; the run-time class record's factory uses it.
    WarningDialog();
    // Creates the dialog at once; see Create.
    WarningDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                  const wxSize& size, long style);
    ~WarningDialog() override;

    // Creates the window and its controls. The dialog takes the size its visible controls
    // need, which also becomes its minimum size, so `size` is replaced. Always true.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);

    // Sets the message and, unless `wrapWidth` is kNoWrap, wraps it at that many pixels; refits
    // the dialog. Ignored before Create.
    void SetMessage(const wxString& text, const int& wrapWidth);
    // Sets the icon beside the message and refits the dialog. Ignored before Create.
    void SetMessageBitmap(const wxBitmap& bitmap);
    // Shows or hides the check box and refits the dialog. True when its visibility changed.
    bool ShowDontShowAgain(const bool& show);
    // Show or hide the second and third buttons and re-lay the button row; the dialog keeps
    // its size. Always true.
    bool ShowCancelButton(const bool& show);
    bool ShowNoButton(const bool& show);
    // Relabels the first button; lays nothing out. Always true.
    bool SetYesButtonLabel(const wxString& label);
    // Shows or hides the link and refits the dialog. Always true.
    bool ShowLink(const bool& show);
    // The text the link shows and the address it opens are set apart. Always true.
    bool SetLinkLabel(const wxString& label);
    bool SetLinkURL(const wxString& url);

    // Also on hiding: re-lays the button row, centres the dialog and focuses the first
    // button. False when the dialog already was in the requested state.
    bool Show(bool show = true) override;
    // The dialog takes `colour`; the button panel takes the dialog's colour before the call.
    // Always true.
    bool SetBackgroundColour(const wxColour& colour) override;
    // Adds wxSYSTEM_MENU to the window style, then sets the icons.
    void SetIcons(const wxIconBundle& icons) override;

protected:
    void Init();
    void CreateControls();

private:
    void OnSize(wxSizeEvent& event);

    void OnYesButton(wxCommandEvent& event);
    void OnNoButton(wxCommandEvent& event);
    void OnCancelButton(wxCommandEvent& event);
    void EndIfModal(wxCommandEvent& click, int code);

    void OnKeyDown(wxKeyEvent& event);
    void OnFocusKey(int key);
    void OnReturnKey(const wxWindow* focus);
    void OnTabKey(const wxWindow* focus);
    void OnRightKey(const wxWindow* focus);
    void OnLeftKey(const wxWindow* focus);
    static void FocusIfShown(wxButton* button);
    void OnButtonChar(wxKeyEvent& event);

    wxStaticBitmap* m_bitmap;
    wxStaticText* m_message;
    wxCheckBox* m_dontShowAgain;
    wxButton* m_yesButton;
    wxButton* m_noButton;
    wxButton* m_cancelButton;
    wxHyperlinkCtrl* m_link;
    wxPanel* m_buttonPanel;
    bool m_created;

    DECLARE_EVENT_TABLE()
};

#endif
