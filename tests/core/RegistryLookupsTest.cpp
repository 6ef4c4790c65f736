/*
 * Checks how UnPackerCore finds its registry values, and the MakerKeyFor rule, against stores the
 * tests write as registry export text. Each test builds a store with ScopedStore and, where the
 * maker's key matters, an architecture name with ScopedArchitecture; both hold for their scope.
 * The test then calls GetThemesPath, GetInstalledVersion or GetDocumentsFolder and checks the
 * returned flag and the output string. LogCapture records what the registry layer logs, so tests
 * can tell an expected absence (silent) from a failed read (logged).
 */
#include "core/RegistryLookups.h"
#include "core/UnPackerCore.h"
#include "tests/platform/RegistryFixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <wx/stdpaths.h>

namespace
{
// The two forms of the maker's key, each ending in the backslash that the themes and version key
// names are appended to.
const std::string kMaker64 = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Brakmoor Software, Inc.\\";
const std::string kMaker32 = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Brakmoor Software, Inc.\\";
// The key under the current user where the Documents folder is read as the Personal value.
const std::string kShellFolders =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// A store in which both forms of the maker's key hold a themes and a version key, each with
// values that tell the forms apart.
std::string BothMakerKeys()
{
    // Lines end in CRLF. Each form gets a section for the themes key Themes and for MakeCore's
    // default version key, matching MakeCore's defaults.
    return StoreText("[" + kMaker64 + "Themes]\r\n\"ThemesPath\"=\"/themes/64\"\r\n" + "[" +
                     kMaker64 + "Lumivane]\r\n\"Version\"=\"6.4\"\r\n" + "[" + kMaker32 +
                     "Themes]\r\n\"ThemesPath\"=\"/themes/32\"\r\n" + "[" + kMaker32 +
                     "Lumivane]\r\n\"Version\"=\"3.2\"\r\n");
}

// Init's second and third arguments are the key names looked up below the maker's key. Tests
// override them to reach deeper or absent keys.
UnPackerCore MakeCore(const wxString& themesKey = "Themes", const wxString& versionKey = "Lumivane")
{
    UnPackerCore core;
    core.Init("setting", themesKey, versionKey, "Lumivane");
    return core;
}

struct MakerKeyCase
{
    const char* architecture;
    // Points at one of the two key constants, which outlive every case.
    const std::string* makerKey;
};

std::ostream& operator<<(std::ostream& os, const MakerKeyCase& c)
{
    return os << '"' << c.architecture << '"';
}

class MakerKeyTest : public ::testing::TestWithParam<MakerKeyCase>
{
};

// Whatever the build: the rule looks at the name alone.
INSTANTIATE_TEST_SUITE_P(
    Lookups, MakerKeyTest,
    ::testing::Values(MakerKeyCase{"64 bit", &kMaker64}, MakerKeyCase{"32 bit", &kMaker32},
                      MakerKeyCase{"x86_64", &kMaker64}, MakerKeyCase{"ARM64", &kMaker64},
                      MakerKeyCase{"IA-64", &kMaker64}, MakerKeyCase{"i686", &kMaker32},
                      MakerKeyCase{"6 4 bit", &kMaker32}, MakerKeyCase{"", &kMaker32}));

// A "64" anywhere in the name picks the Wow6432Node form, so "ARM64" and "IA-64" do. "6 4 bit",
// "i686" and the empty name fall back to the plain form.
TEST_P(MakerKeyTest, IsTheWow6432NodeFormWhenTheArchitectureNameHolds64)
{
    EXPECT_EQ(MakerKeyFor(GetParam().architecture), *GetParam().makerKey);
}

struct ArchitectureCase
{
    const char* architecture;
    const char* themesPath;
    const char* version;
};

std::ostream& operator<<(std::ostream& os, const ArchitectureCase& c)
{
    return os << c.architecture;
}

class ArchitectureTest : public ::testing::TestWithParam<ArchitectureCase>
{
};

INSTANTIATE_TEST_SUITE_P(Lookups, ArchitectureTest,
                         ::testing::Values(ArchitectureCase{"64 bit", "/themes/64", "6.4"},
                                           ArchitectureCase{"32 bit", "/themes/32", "3.2"},
                                           ArchitectureCase{"IA-64", "/themes/64", "6.4"},
                                           ArchitectureCase{"", "/themes/32", "3.2"}));

// The store holds both forms, so the themes path and version read here show which form the
// architecture name picked; both lookups must succeed.
TEST_P(ArchitectureTest, PicksTheMakersKeyByTheArchitectureName)
{
    const ScopedStore store(BothMakerKeys());
    const ScopedArchitecture architecture(GetParam().architecture);
    UnPackerCore core = MakeCore();
    wxString themesPath;
    wxString version;

    EXPECT_TRUE(core.GetThemesPath(themesPath));
    EXPECT_TRUE(core.GetInstalledVersion(version));

    EXPECT_EQ(themesPath, GetParam().themesPath);
    EXPECT_EQ(version, GetParam().version);
}

// The architecture name changes between two calls on one core and the results differ. The core
// must therefore read the name at each call, not fix it at Init or at its first use.
TEST(Lookups, ArchitectureIsTakenAtEachCall)
{
    const ScopedStore store(BothMakerKeys());
    UnPackerCore core = MakeCore();
    wxString first;
    wxString second;
    {
        const ScopedArchitecture architecture("64 bit");
        core.GetThemesPath(first);
    }
    {
        const ScopedArchitecture architecture("32 bit");
        core.GetThemesPath(second);
    }

    EXPECT_EQ(first, "/themes/64");
    EXPECT_EQ(second, "/themes/32");
}

// Each case: the store's body below the 64-bit maker's key, the themes key, and what
// GetThemesPath gives for an `out` that held "kept".
struct ThemesCase
{
    const char* title;
    // Text StoreText turns into the store; a case may write under either form of the maker's key.
    std::string store;
    const char* themesKey;
    // What GetThemesPath must return.
    bool result;
    // What out must hold afterwards; "kept" means it was not written.
    const char* out;
};

std::ostream& operator<<(std::ostream& os, const ThemesCase& c)
{
    return os << c.title;
}

class ThemesPathTest : public ::testing::TestWithParam<ThemesCase>
{
};

// The themes key may name a deeper key and may end in a backslash. Key and value names match in
// any case. Empty plain and expandable values are written as "". A key present without the value
// returns true but leaves out alone. A missing key returns false, including one present only in
// the plain form while the 64-bit form is chosen. A value on a key below is never found.
INSTANTIATE_TEST_SUITE_P(
    Lookups, ThemesPathTest,
    ::testing::Values(
        ThemesCase{"plain value", "[" + kMaker64 + "Themes]\r\n\"ThemesPath\"=\"/opt/lv/themes\"",
                   "Themes", true, "/opt/lv/themes"},
        ThemesCase{"two-level key",
                   "[" + kMaker64 + "Themes]\r\n\"ThemesPath\"=\"/wrong\"\r\n[" + kMaker64 +
                       "Themes\\Current]\r\n\"ThemesPath\"=\"/opt/lv/current\"",
                   "Themes\\Current", true, "/opt/lv/current"},
        ThemesCase{"key with a trailing backslash",
                   "[" + kMaker64 + "Themes]\r\n\"ThemesPath\"=\"/opt/lv/themes\"", "Themes\\",
                   true, "/opt/lv/themes"},
        ThemesCase{"value name in another case",
                   "[" + kMaker64 + "themes]\r\n\"THEMESPATH\"=\"/opt/lv/themes\"", "Themes", true,
                   "/opt/lv/themes"},
        ThemesCase{"string value of length zero", "[" + kMaker64 + "Themes]\r\n\"ThemesPath\"=\"\"",
                   "Themes", true, ""},
        ThemesCase{"expandable value of length zero",
                   "[" + kMaker64 + "Themes]\r\n\"ThemesPath\"=hex(2):00,00", "Themes", true, ""},
        ThemesCase{"key without the value", "[" + kMaker64 + "Themes]\r\n\"Other\"=\"/x\"",
                   "Themes", true, "kept"},
        ThemesCase{"missing key", "[" + kMaker64 + "Other]\r\n\"ThemesPath\"=\"/x\"", "Themes",
                   false, "kept"},
        ThemesCase{"key only in the plain form",
                   "[" + kMaker32 + "Themes]\r\n\"ThemesPath\"=\"/opt/lv/themes\"", "Themes", false,
                   "kept"},
        ThemesCase{"value only on a key below",
                   "[" + kMaker64 + "Themes\\Sub]\r\n\"ThemesPath\"=\"/x\"", "Themes", true,
                   "kept"}));

TEST_P(ThemesPathTest, ReadsThemesPathOfTheNamedKey)
{
    const ThemesCase& c = GetParam();
    const ScopedStore store(StoreText(c.store));
    const ScopedArchitecture architecture("64 bit");
    // Only the themes key varies here; the version key keeps its default.
    UnPackerCore core = MakeCore(c.themesKey);
    wxString out = "kept";

    EXPECT_EQ(core.GetThemesPath(out), c.result);
    EXPECT_EQ(out, c.out);
}

// The environment variable is set only for this test, so the expected path is its text followed by
// /Themes, showing that the expandable value was expanded.
TEST(Lookups, ExpandableThemesPathHasItsVariableReplaced)
{
    const ScopedEnv root("BMUNPACK_TEST_ROOT", "/srv/lumivane");
    // %BMUNPACK_TEST_ROOT%/Themes as regedit writes an expandable value.
    const ScopedStore store(StoreText(
        "[" + kMaker64 +
        "Themes]\r\n\"ThemesPath\"=hex(2):25,00,42,00,4d,00,55,00,4e,00,50,00,41,00,43,00,4b,00,"
        "\\\r\n"
        "  5f,00,54,00,45,00,53,00,54,00,5f,00,52,00,4f,00,4f,00,54,00,25,00,2f,00,54,00,\\\r\n"
        "  68,00,65,00,6d,00,65,00,73,00,00,00\r\n"));
    const ScopedArchitecture architecture("64 bit");
    UnPackerCore core = MakeCore();
    wxString out;

    EXPECT_TRUE(core.GetThemesPath(out));
    EXPECT_EQ(out, "/srv/lumivane/Themes");
}

TEST(Lookups, MissingThemesKeyReadsNothingAndLogsNothing)
{
    const ScopedStore store(StoreText(""));
    const ScopedArchitecture architecture("64 bit");
    UnPackerCore core = MakeCore();
    wxString out = "kept";
    // Created after the store and the core, so it catches only what the lookup itself logs.
    LogCapture log;

    // A missing themes key counts as an expected absence: false, out unchanged, and silence.
    EXPECT_FALSE(core.GetThemesPath(out));

    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(log.Messages().empty());
}

TEST(Lookups, MissingThemesPathValueIsLoggedByTheRegistryLayer)
{
    const ScopedStore store(StoreText("[" + kMaker64 + "Themes\\Current]\r\n"));
    const ScopedArchitecture architecture("64 bit");
    UnPackerCore core = MakeCore("Themes\\Current");
    wxString out;
    LogCapture log;

    // Unlike a missing key, an existing key without the value returns true yet is logged once as
    // an error. out stays empty.
    EXPECT_TRUE(core.GetThemesPath(out));

    EXPECT_EQ(out, "");
    const std::vector<wxString> errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    // Only the start is compared; the message shows the root as HKLM and the full path down to the
    // value name.
    EXPECT_TRUE(errors[0].StartsWith("Can't read value of 'HKLM\\SOFTWARE\\Wow6432Node\\Brakmoor "
                                     "Software, Inc.\\Themes\\Current\\ThemesPath'"))
        << errors[0];
}

TEST(Lookups, InstalledVersionFollowsTheVersionKey)
{
    // The version key sits two levels deep. The "Empty" key exists with no Version value, and
    // "Missing" is not there at all.
    const ScopedStore store(StoreText("[" + kMaker32 +
                                      "Lumivane\\Editor]\r\n\"Version\"=\"2.5.1\"\r\n[" + kMaker32 +
                                      "Empty]\r\n"));
    // "32 bit" selects the plain form, which is where this store writes.
    const ScopedArchitecture architecture("32 bit");
    UnPackerCore found = MakeCore("Themes", "Lumivane\\Editor");
    UnPackerCore withoutValue = MakeCore("Themes", "Empty");
    UnPackerCore missing = MakeCore("Themes", "Missing");
    wxString version;
    wxString noValue = "kept";
    wxString untouched = "kept";

    EXPECT_TRUE(found.GetInstalledVersion(version));
    // A key without Version returns true but leaves the output as passed; only the missing key
    // returns false.
    EXPECT_TRUE(withoutValue.GetInstalledVersion(noValue));
    EXPECT_FALSE(missing.GetInstalledVersion(untouched));

    EXPECT_EQ(version, "2.5.1");
    EXPECT_EQ(noValue, "kept");
    EXPECT_EQ(untouched, "kept");
}

TEST(Lookups, DocumentsFolderComesFromTheShellFolders)
{
    // No architecture is set, because the shell folders are read under the current user and not
    // below the maker's key.
    const ScopedStore store(
        StoreText("[" + kShellFolders + "]\r\n\"Personal\"=\"/home/ann/Documents\"\r\n"));
    UnPackerCore core;
    wxString out;

    EXPECT_TRUE(core.GetDocumentsFolder(out));
    EXPECT_EQ(out, "/home/ann/Documents");
}

TEST(Lookups, DocumentsFolderDefaultsToTheUsersDocuments)
{
    const ScopedStore store(StoreText(""));
    UnPackerCore core;
    wxString out;

    // With an empty store body the lookup returns the user's documents directory as
    // wxStandardPaths reports it.
    EXPECT_TRUE(core.GetDocumentsFolder(out));
    EXPECT_EQ(out, wxStandardPaths::Get().GetDocumentsDir());
}

TEST(Lookups, DocumentsFolderWithoutTheKeyKeepsOutAndLogsOpenThenRead)
{
    // The leading minus deletes the key in registry export text, so the key is absent, not merely
    // empty.
    const ScopedStore store(StoreText("[-" + kShellFolders + "]\r\n"));
    UnPackerCore core;
    wxString out = "kept";
    LogCapture log;

    // Returns true although nothing was read; a caller can tell only from out keeping its value
    // and from the log.
    EXPECT_TRUE(core.GetDocumentsFolder(out));

    EXPECT_EQ(out, "kept");
    const std::vector<wxString> errors = log.Errors();
    // Two errors, in order: opening the key, then reading Personal below it.
    ASSERT_EQ(errors.size(), 2u);
    const wxString key =
        "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    EXPECT_TRUE(errors[0].StartsWith("Can't open registry key '" + key + "'")) << errors[0];
    EXPECT_TRUE(errors[1].StartsWith("Can't read value of '" + key + "\\Personal'")) << errors[1];
}

TEST(Lookups, DocumentsFolderWithoutTheValueKeepsOutAndLogsTheRead)
{
    const ScopedStore store(StoreText("[" + kShellFolders + "]\r\n\"Desktop\"=\"/d\"\r\n"));
    UnPackerCore core;
    wxString out = "kept";
    LogCapture log;

    // With the key present but Personal missing, only the read is logged, and out still keeps its
    // value.
    EXPECT_TRUE(core.GetDocumentsFolder(out));

    EXPECT_EQ(out, "kept");
    const std::vector<wxString> errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].StartsWith("Can't read value of 'HKCU\\Software\\Microsoft\\Windows\\"
                                     "CurrentVersion\\Explorer\\Shell Folders\\Personal'"))
        << errors[0];
}
} // namespace
