// The largest descriptors that are accepted, installed by the core and reported by the
// application's own report path: the real report window appears and is answered.
#include "app/UnpackingApp.h"
#include "core/UnpackResult.h"
#include "dialog/WarningDialog.h"
#include "tests/hostile/HostileRun.h"
#include "tests/support/DetachedApp.h"

#include <wx/modalhook.h>
#include <wx/stattext.h>

#include <functional>
#include <ostream>

namespace
{
constexpr size_t kEntryLimit = 12 * 1024 * 1024; // the longest descriptor that is read

class ReportingApp : public UnpackingApp
{
public:
    // Differs from UnpackingApp only in setting m_productName in its constructor.
    ReportingApp() { m_productName = "Lumivane"; }
};

// What the report window showed once its modal run was going.
struct ShownWindow
{
    // Whether the dialog was visible when the queued call ran inside its modal loop.
    bool shown = false;
    wxString title;
    wxString message;
    wxSize size;
};

// Lets each report window be shown for real and answers it from inside its modal run.
class AnswerWhenShown : public wxModalDialogHook
{
public:
    // Registering here and unregistering in the destructor limits the hook to this object's
    // lifetime; the test declares it after the app, so it is gone before the app.
    AnswerWhenShown() { Register(); }
    ~AnswerWhenShown() override { Unregister(); }

    std::vector<ShownWindow> m_windows;

protected:
    int Enter(wxDialog* dialog) override
    {
        // Enter runs before the modal loop starts, so the readings are queued with CallAfter and
        // taken once the loop handles events with the dialog on screen.
        dialog->CallAfter(
            [this, dialog]
            {
                ShownWindow window;
                window.shown = dialog->IsShown();
                window.title = dialog->GetTitle();
                window.size = dialog->GetSize();
                // Each static text overwrites message, so the label of the last such child is the
                // one kept.
                for (wxWindow* child : dialog->GetChildren())
                    if (auto* text = dynamic_cast<wxStaticText*>(child))
                        window.message = text->GetLabel();
                m_windows.push_back(window);
                // Ending with wxID_OK lets ShowModal return, so ShowResult in the test returns
                // instead of waiting for a user.
                dialog->EndModal(wxID_OK);
            });
        return wxID_NONE; // show it
    }
    void Exit(wxDialog*) override {}
};

std::string Descriptor(const std::string& themes)
{
    return "<?xml version=\"1.0\"?>\n<root><pack><appversion_major>5.0</appversion_major>"
           "<appversion_minor>6.0</appversion_minor><package_version>1.0</package_version>"
           "<packname>Autumn</packname><appname>Editor</appname>" +
           themes + "</pack></root>\n";
}

std::string Theme(const std::string& name, const std::string& folder = "Blue",
                  const std::string& prefix = "Classic ")
{
    return "<theme><name>" + name + "</name><prefix>" + prefix + "</prefix><theme_folder>" +
           folder + "</theme_folder></theme>";
}

// One name that fills the descriptor up to the limit with `piece` repeated.
std::string LongestName(const std::string& piece)
{
    // room is the limit less the descriptor with an empty name, and the loop adds whole pieces
    // only: with "word " the name stops up to 4 bytes short, so the result never exceeds
    // kEntryLimit.
    const size_t room = kEntryLimit - Descriptor(Theme("")).size();
    std::string name;
    name.reserve(room);
    while (name.size() + piece.size() <= room)
        name += piece;
    return Descriptor(Theme(name));
}

std::string Repeat(const std::string& piece, size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

std::string Themes(size_t count, const std::function<std::string(size_t)>& theme)
{
    std::string themes;
    for (size_t i = 0; i < count; ++i)
        themes += theme(i);
    return Descriptor(themes);
}

struct ReportCase
{
    const char* label;
    std::function<std::string()> descriptor;
    const char* ending; // how the message ends (UTF-8)
};

std::ostream& operator<<(std::ostream& os, const ReportCase& c)
{
    return os << c.label;
}

class HostileReportTest : public HostileRun, public ::testing::WithParamInterface<ReportCase>
{
};

TEST_P(HostileReportTest, TheReportWindowAppearsAndIsAnswered)
{
    RawEntry descriptor;
    descriptor.name = "descriptor.bmd";
    descriptor.data = GetParam().descriptor();
    descriptor.deflate = true;
    // Guards that the case really is within the limit, so a refused install would come from the
    // core and not from the case.
    ASSERT_LE(descriptor.data.size(), kEntryLimit);
    RawEntry theme;
    theme.name = "Blue/ok.png";
    theme.data = "ok";
    ASSERT_EQ(Install(RawZip({descriptor, theme})), ResultInstalled);

    DetachedApp<ReportingApp> app;
    AnswerWhenShown answer;
    // The arguments come from the fixture after the install above.
    app->ShowResult(ResultInstalled, m_installedPacks, wxArrayString(), m_themesPath, m_lvfFolder);

    ASSERT_EQ(answer.m_windows.size(), 1u);
    const ShownWindow& window = answer.m_windows[0];
    EXPECT_TRUE(window.shown);
    EXPECT_EQ(window.title, "Package Successfully Installed");
    EXPECT_TRUE(window.message.StartsWith("The package has been successfully installed."));
    // On failure, the last 80 characters of the message are printed.
    EXPECT_TRUE(window.message.EndsWith(wxString::FromUTF8(GetParam().ending)))
        << window.message.Right(80);
    EXPECT_GT(window.size.x, 0);
    EXPECT_GT(window.size.y, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Descriptors, HostileReportTest, ::testing::Values(
    ReportCase{"100,000 themes, only the first naming a folder", [] {
                   // The expected ending lists themes up to "Theme 999" and then 99000 more: 1000
                   // are shown out of 100,000.
                   return Themes(100000, [](size_t i) {
                       return Theme("Theme " + std::to_string(i),
                                    i == 0 ? "Blue" : "Theme " + std::to_string(i));
                   });
               }, "\nClassic Theme 999\n\xE2\x80\xA6 and 99000 more"},
    ReportCase{"100,000 themes each naming the same folder",
               [] { return Themes(100000, [](size_t) { return Theme("T", "Blue", "P "); }); },
               "\nP T\n\xE2\x80\xA6 and 99000 more"},
    ReportCase{"a million themes, the most that is read",
               [] { return Descriptor(Theme("First") + Repeat("<theme/>", 999999)); },
               "\n\xE2\x80\xA6 and 999000 more"},
    ReportCase{"one name of 500,000 short lines",
               [] { return Descriptor(Theme(Repeat("x\n", 500000))); }, "x\xE2\x80\xA6"},
    ReportCase{"one name of 12 MiB of short lines", [] { return LongestName("x\n"); },
               "x\xE2\x80\xA6"},
    ReportCase{"one name of 12 MiB without line breaks", [] { return LongestName("a"); },
               "a\xE2\x80\xA6"},
    ReportCase{"one name of 12 MiB of words", [] { return LongestName("word "); },
               "w\xE2\x80\xA6"},
    ReportCase{"25,000 themes with long names", [] {
                   // 25,000 identical themes with names of 400 characters; the expected ending
                   // cuts the 1000th name and counts 24,000 more.
                   const std::string theme = Theme(std::string(400, 'n'));
                   return Themes(25000, [&theme](size_t) { return theme; });
               }, "n\xE2\x80\xA6\n\xE2\x80\xA6 and 24000 more"}));
// clang-format on
} // namespace
