#include "app/UnpackingApp.h"
#include "tests/platform/RegistryFixture.h"
#include "tests/support/DetachedApp.h"
#include "tests/support/ModalCatcher.h"
#include "tests/support/PackBuilder.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <ostream>

namespace
{
const char* const NoFileText = "File does not exists, please check your input path";
const char* const ReinstallText = "Please reinstall the application";

// Runs UnpackingApp::OnInit in this process with `args` after the program name;
// every modal window it opens is caught instead of shown.
struct InProcessRun
{
    bool result = true;
    std::vector<CaughtDialog> boxes;
};

InProcessRun RunOnInit(const std::vector<wxString>& args)
{
    DetachedApp<UnpackingApp> app;
    app.SetArguments(args);
    ModalCatcher catcher;
    InProcessRun run;
    run.result = app->OnInit();
    run.boxes = catcher.Caught();
    return run;
}

// A folder to work in, with a pack file "pack.zip" and a sub-folder "dir".
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteBytes(m_dir / "pack.zip", "not really a zip");
        wxMkdir(m_dir / "dir");
        m_previousCwd = wxGetCwd();
        wxSetWorkingDirectory(m_dir.Path());
    }
    void TearDown() override { wxSetWorkingDirectory(m_previousCwd); }

    TempDir m_dir;
    wxString m_previousCwd;
};

struct StartupCase
{
    const char* what;
    std::vector<wxString> args;
    std::vector<const char*> boxes; // texts of the message boxes shown, in order
};

std::ostream& operator<<(std::ostream& os, const StartupCase& c)
{
    return os << c.what;
}

class StartupCaseTest : public StartupTest, public ::testing::WithParamInterface<StartupCase>
{
};

// The test program has no settings file beside it, so a run that gets past the
// pack test stops at the settings read. A "bmunpack.cfg" in the working folder
// must not count.
TEST_P(StartupCaseTest, ShowsOnlyItsOwnBoxes)
{
    WriteBytes(m_dir / "bmunpack.cfg", "a;b;c;d\n");
    wxLogNull quiet;
    const InProcessRun run = RunOnInit(GetParam().args);

    EXPECT_FALSE(run.result);
    ASSERT_EQ(run.boxes.size(), GetParam().boxes.size());
    for (size_t i = 0; i < run.boxes.size(); ++i)
    {
        EXPECT_EQ(run.boxes[i].message, GetParam().boxes[i]);
        EXPECT_EQ(run.boxes[i].title, "Message");
        EXPECT_EQ(run.boxes[i].style & (wxOK | wxCANCEL | wxYES_NO), wxOK);
        EXPECT_TRUE(run.boxes[i].style & wxICON_INFORMATION);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, StartupCaseTest,
    ::testing::Values(
        StartupCase{"no argument", {}, {}}, StartupCase{"help", {"-h"}, {}},
        StartupCase{"long help", {"--help"}, {}}, StartupCase{"silent alone", {"-s"}, {}},
        StartupCase{"unknown switch", {"-x", "pack.zip"}, {}},
        StartupCase{"slash s is a second parameter", {"/s", "pack.zip"}, {}},
        StartupCase{"two parameters", {"pack.zip", "pack.zip"}, {}},
        StartupCase{"missing file", {"missing.zip"}, {NoFileText}},
        StartupCase{"directory", {"dir"}, {NoFileText}},
        StartupCase{"silent, missing file", {"-s", "missing.zip"}, {}},
        StartupCase{"long silent, missing file", {"--silent", "missing.zip"}, {}},
        StartupCase{"path then silent names the pack -s", {"pack.zip", "-s"}, {}},
        StartupCase{"pack without settings beside the program", {"pack.zip"}, {ReinstallText}},
        StartupCase{"silent, pack without settings", {"-s", "pack.zip"}, {}}));

TEST(ProgramFolderTest, IsTheFolderOfTheRunningProgramWithASeparator)
{
    const wxString folder = DetachedApp<UnpackingApp>()->GetProgramFolder();
    EXPECT_TRUE(folder.EndsWith("/"));
    EXPECT_TRUE(wxFileExists(folder + "startup_tests"));
}

// The real program, copied with a settings file beside it. Each of these runs must
// end on its own: a window of the program's own would wait for the user, and the
// run would be killed at the time limit.
class ProgramTest : public StartupTest
{
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        m_program = m_dir / "prog/bmunpack";
        WriteBytes(m_program, ReadBytes(BMUNPACK_BINARY));
        wxFileName(m_program).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE |
                                             wxPOSIX_USER_EXECUTE);
        WriteBytes(m_dir / "prog/bmunpack.cfg", "1;Lumivane\\Themes;Lumivane;Lumivane\n");
    }

    ProgramRun Run(const std::vector<wxString>& args)
    {
        return RunProgram(m_program, args, m_dir.Path(), {{"NO_AT_BRIDGE", "1"}});
    }

    wxString m_program;
};

// The display is opened without the GL driver, which costs most of the start-up.
TEST_F(ProgramTest, StartsWithoutLoadingTheGlDriver)
{
    const ProgramRun run =
        RunProgram(m_program, {"-s", "missing.zip"}, m_dir.Path(),
                   {{"NO_AT_BRIDGE", "1"}, {"LD_DEBUG", "files"}, {"GDK_GL", ""}});
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.output.find("libgtk-3"), std::string::npos) << "LD_DEBUG shows nothing";
    EXPECT_EQ(run.output.find("libGLX"), std::string::npos);
}

// GTK would parse the whole theme as the program ends, only for the toolkit to
// disconnect from settings it never read. A theme of our own that GTK cannot parse
// shows whether it was read: GTK warns about it on stderr.
TEST_F(ProgramTest, EndsWithoutReadingTheThemeWhenNothingWasShown)
{
    WriteBytes(m_dir / "data/themes/Probe/gtk-3.0/gtk.css", "this is { not css");
    const ProgramRun run = RunProgram(m_program, {"-s", "missing.zip"}, m_dir.Path(),
                                      {{"NO_AT_BRIDGE", "1"},
                                       {"XDG_DATA_HOME", (m_dir / "data").ToStdString()},
                                       {"GTK_THEME", "Probe"}});
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.output.find("gtk.css"), std::string::npos) << run.output;
}

// A sound pack whose one theme folder holds "<theme>.png".
void WriteThemePack(const wxString& path, const std::string& theme)
{
    PackBuilder()
        .File("descriptor.bmd",
              "<root><pack><appversion_major>5.0</appversion_major>"
              "<appversion_minor>6.0</appversion_minor><package_version>1.0</package_version>"
              "<theme><name>" +
                  theme + "</name><prefix/><theme_folder>" + theme +
                  "</theme_folder></theme></pack></root>")
        .File(theme + "/" + theme + ".png", theme)
        .Write(path);
}

struct PackArgumentCase
{
    const char* what;
    std::vector<wxString> args;
    const char* installed; // the theme of the pack that the run installs
};

std::ostream& operator<<(std::ostream& os, const PackArgumentCase& c)
{
    return os << c.what;
}

class PackArgumentTest : public ProgramTest, public ::testing::WithParamInterface<PackArgumentCase>
{
};

// The first and the last argument both name a pack (a file may be called "-s"); the
// theme that lands in the themes folder tells which one the program took.
TEST_P(PackArgumentTest, InstallsThePackThatTheLastArgumentNames)
{
    WriteThemePack(m_dir / "-s", "Dash");
    WriteThemePack(m_dir / "first.zip", "First");
    WriteThemePack(m_dir / "last.zip", "Last");
    wxMkdir(m_dir / "themes");
    const std::string maker =
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Brakmoor Software, Inc.\\";
    const ScopedStore store(StoreText("[" + maker + "Lumivane\\Themes]\r\n\"ThemesPath\"=\"" +
                                      (m_dir / "themes").utf8_string() + "\"\r\n\r\n[" + maker +
                                      "Lumivane]\r\n\"Version\"=\"5.2\"\r\n"));

    const ProgramRun run =
        RunProgram(m_program, GetParam().args, m_dir.Path(),
                   {{"NO_AT_BRIDGE", "1"}, {"BMUNPACK_REGISTRY", store.Path().utf8_string()}});
    EXPECT_FALSE(run.timedOut) << run.output;
    for (const std::string theme : {"Dash", "First", "Last"})
    {
        EXPECT_EQ(wxFileExists(m_dir / "themes/" + theme + ".png"), theme == GetParam().installed)
            << theme << "\n"
            << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, PackArgumentTest,
    ::testing::Values(PackArgumentCase{"switch first", {"-s", "last.zip"}, "Last"},
                      PackArgumentCase{"switch last", {"first.zip", "-s"}, "Dash"}));

struct ProgramCase
{
    const char* what;
    std::vector<wxString> args;
    const char* output; // a text that the run prints, or nullptr
};

std::ostream& operator<<(std::ostream& os, const ProgramCase& c)
{
    return os << c.what;
}

class ProgramCaseTest : public ProgramTest, public ::testing::WithParamInterface<ProgramCase>
{
};

TEST_P(ProgramCaseTest, EndsWithoutAWindowAndStatusMinusOne)
{
    const ProgramRun run = Run(GetParam().args);
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.status, 255) << run.output;
    if (GetParam().output)
    {
        EXPECT_NE(run.output.find(GetParam().output), std::string::npos) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ProgramCaseTest,
    ::testing::Values(ProgramCase{"help", {"-h"}, "path to the packed theme"},
                      ProgramCase{"no argument", {}, "path to the packed theme"},
                      ProgramCase{"silent alone", {"-s"}, "path to the packed theme"},
                      ProgramCase{"unknown switch", {"-q", "pack.zip"}, "disables the GUI"},
                      ProgramCase{
                          "slash s", {"/s", "pack.zip"}, "displays help on the command line"},
                      ProgramCase{"silent, missing file", {"-s", "missing.zip"}, nullptr},
                      ProgramCase{"silent, directory", {"-s", "dir"}, nullptr},
                      ProgramCase{"path then silent", {"pack.zip", "-s"}, nullptr},
                      ProgramCase{"silent with pack and settings", {"-s", "pack.zip"}, nullptr}));
} // namespace
