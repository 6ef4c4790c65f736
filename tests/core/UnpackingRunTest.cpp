/*
 * Runs UnPackerCore::Unpack end to end on zip packs built in memory. Each test gets a temporary
 * folder holding themes, Documents, work and packs folders and a registry store of its own.
 * RunSetup collects everything a run depends on: WriteStore turns it into registry text, and
 * DescriptorOf and PackOf turn it into the pack's descriptor and entries. Run writes both, lets
 * the setup damage the pack or prepare the disk, then calls Unpack from the work folder with
 * seeded out-lists. The road table pairs each arrangement with a result code, out-values and the
 * trees left on disk; single tests cover the working directory, permissions, relative pack paths
 * and repeated installs.
 */
#include "core/UnPackerCore.h"
#include "core/UnpackResult.h"

#include "tests/core/DiskSupport.h"
#include "tests/platform/RegistryFixture.h"
#include "tests/support/PackBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <functional>
#include <vector>

namespace
{
using Tree = std::set<std::string>;

// Key names below the maker's key. Init receives them, and WriteStore uses them in its section
// names, so a two-level name is joined on both sides.
const char kThemesKey[] = "Lumivane\\Paths";
const char kVersionKey[] = "Lumivane\\Current";
// The maker's key as the 64-bit rule forms it on x86_64 Linux ("64 bit").
const char kMakerKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Brakmoor Software, Inc.\\";
const char kShellFolders[] =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
// The levels the LVF path adds below Documents, with the doubled separators that the expected
// lvfFolder out-value contains.
const char kLvfLevels[] = "//Brakmoor Software//Lumivane//Theme Graphics//";

// One theme element in the descriptor. In the installed list it appears as prefix followed by
// name; its folders name top-level folders of the pack to copy.
struct ThemeSetup
{
    std::string name;
    std::string prefix;
    std::vector<std::string> folders;
};

// Everything one run depends on; the defaults install the theme Blue and the LVF
// folder of a sound pack.
struct RunSetup
{
    // Registry store.
    bool themesKey = true;
    std::string themesPath = "{themes}"; // empty: no value "ThemesPath"
    bool versionKey = true;
    std::string version = "5.2"; // empty: no value "Version"
    // When false, Shell Folders gets no Personal value, so no Documents folder is found.
    bool documentsValue = true;
    // Descriptor.
    std::string minVersion = "5.0";
    std::string maxVersion = "6.0";
    std::string packageVersion = "1.0";
    std::string packName = "Autumn";
    std::string appName = "Editor";
    std::string lvfFolder = "LVF";
    std::vector<ThemeSetup> themes = {{"Blue", "Classic", {"Blue"}}};
    std::string descriptor; // when set, the descriptor's bytes as they are
    // When false, the pack has no descriptor.bmd entry at all.
    bool packHoldsDescriptor = true;
    // The pack's bytes after they are written, and the disk before the run.
    std::function<std::string(const std::string&)> damage;
    // Run calls this after writing the store and the pack and just before Unpack, so it can put
    // files or folders in the way.
    std::function<void(const TempDir&)> prepare;
};

// Stored entries keep their bytes in the pack, where a test can find and damage them.
const std::string kRedData = "red folder data, stored as it is";

std::string Element(const std::string& name, const std::string& text)
{
    return "<" + name + ">" + text + "</" + name + ">";
}

// A non-empty descriptor text is used byte for byte, which lets a test pass a document no
// combination of fields could produce. Otherwise every field becomes one element, and each theme
// gets its name, its prefix and one theme_folder per folder.
std::string DescriptorOf(const RunSetup& setup)
{
    if (!setup.descriptor.empty())
        return setup.descriptor;
    std::string pack = Element("appversion_major", setup.minVersion) +
                       Element("appversion_minor", setup.maxVersion) +
                       Element("package_version", setup.packageVersion) +
                       Element("packname", setup.packName) + Element("appname", setup.appName) +
                       Element("output_lvf_folder", setup.lvfFolder);
    for (const ThemeSetup& theme : setup.themes)
    {
        std::string content = Element("name", theme.name) + Element("prefix", theme.prefix);
        for (const std::string& folder : theme.folders)
            content += Element("theme_folder", folder);
        pack += Element("theme", content);
    }
    // The line breaks around pack are white-space text inside root, which the shape tests show is
    // accepted.
    return "<?xml version=\"1.0\"?>\n<root>\n<pack>" + pack + "</pack>\n</root>\n";
}

// The pack always holds Blue, Red, Green and LVF content whatever the themes name, so a theme can
// list folders the pack lacks. The descriptor and Red/r.png are stored uncompressed, so their
// bytes can be found in the pack and altered.
PackBuilder PackOf(const RunSetup& setup)
{
    PackEntry red;
    red.name = "Red/r.png";
    red.data = kRedData;
    red.stored = true;
    PackBuilder pack;
    // When present, the descriptor is the first entry in the pack.
    if (setup.packHoldsDescriptor)
    {
        PackEntry descriptor;
        descriptor.name = "descriptor.bmd";
        descriptor.data = DescriptorOf(setup);
        descriptor.stored = true;
        pack.Add(descriptor);
    }
    return pack.File("Blue/a.png", "A")
        .File("Blue/sub/b.png", "B")
        .Add(red)
        .File("Green/g.png", "G")
        .File("LVF/x.lvf", "X")
        .File("LVF/deep/y.lvf", "Y");
}

// What one call of Unpack gave back.
struct RunResult
{
    // Run fills code. The two lists and two strings go in as seeded and come back as Unpack left
    // them.
    int code = 0;
    wxArrayString installedPacks;
    wxArrayString spareList;
    wxString themesPath;
    wxString lvfFolder;
};

// A run in a temporary folder: themes and Documents folders, a working directory,
// the pack elsewhere, and a registry store of its own.
class UnpackingRunTest : public ::testing::Test
{
protected:
    // Runs before each test. The pack path, ThemesPath and the Personal value all point into these
    // folders.
    void SetUp() override
    {
        for (const char* folder : {"themes", "Documents", "work", "packs"})
            wxMkdir(m_dir / folder);
    }

    // Swaps placeholders for this test's paths; for example "{docs}//x" becomes the Documents
    // folder followed by "//x". Text without placeholders comes back unchanged.
    wxString Resolve(const std::string& text) const
    {
        wxString resolved = wxString::FromUTF8(text);
        resolved.Replace("{themes}", m_dir / "themes");
        resolved.Replace("{docs}", m_dir / "Documents");
        resolved.Replace("{missing}", m_dir / "missing");
        return resolved;
    }

    // A false key flag drops that key's whole section, while an empty string drops only its value,
    // so both cases can be tested. The Shell Folders section is always written; only its Personal
    // value depends on documentsValue.
    void WriteStore(const RunSetup& setup) const
    {
        std::string store = "Windows Registry Editor Version 5.00\n\n";
        if (setup.themesKey)
        {
            store += "[" + std::string(kMakerKey) + kThemesKey + "]\n";
            if (!setup.themesPath.empty())
                store += "\"ThemesPath\"=\"" + Resolve(setup.themesPath).utf8_string() + "\"\n";
        }
        if (setup.versionKey)
        {
            store += "\n[" + std::string(kMakerKey) + kVersionKey + "]\n";
            if (!setup.version.empty())
                store += "\"Version\"=\"" + setup.version + "\"\n";
        }
        store += "\n[" + std::string(kShellFolders) + "]\n";
        if (setup.documentsValue)
            store += "\"Personal\"=\"" + (m_dir / "Documents").utf8_string() + "\"\n";
        m_store.Write(store);
    }

    wxString WritePack(const RunSetup& setup) const
    {
        const std::string bytes = PackOf(setup).Bytes();
        // damage receives the finished pack bytes and returns what is written in their place.
        WriteBytes(PackPath(), setup.damage ? setup.damage(bytes) : bytes);
        return PackPath();
    }

    // The space and "#" in the file name mean every run goes through a path holding such
    // characters.
    wxString PackPath() const { return m_dir / "packs/theme #2.zip"; }

    // passed comes in by value, so the copy carrying the caller's seeds is what Unpack writes into
    // and what is returned.
    RunResult Run(const wxString& packPath, RunResult passed = {})
    {
        // The working directory is switched only for this call's scope.
        const ScopedWorkingDirectory cwd(m_dir / "work");
        UnPackerCore core;
        core.Init("setting", kThemesKey, kVersionKey, "Lumivane");
        passed.code = core.Unpack(packPath, passed.installedPacks, passed.spareList,
                                  passed.themesPath, passed.lvfFolder);
        return passed;
    }

    // Store and pack are written before prepare, so prepare can change the disk around them. Both
    // lists are seeded, so a road can show what was appended and that spareList was left alone.
    RunResult Run(const RunSetup& setup)
    {
        WriteStore(setup);
        const wxString pack = WritePack(setup);
        if (setup.prepare)
            setup.prepare(m_dir);
        RunResult passed;
        passed.installedPacks.Add("earlier");
        passed.spareList.Add("spare");
        return Run(pack, passed);
    }

    // Lists the tree below one of the test's folders, marking folders with a trailing "/".
    Tree Under(const char* folder) const { return ListTree(m_dir / folder); }

    TempDir m_dir;
    // Declared after m_dir, so it is destroyed before the temporary folder.
    ScopedStore m_store;
};

std::vector<std::string> ToTexts(const wxArrayString& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

// One road of the run: its code, the out-values and what stands on disk after it.
// No road writes anything into the working directory.
struct RoadCase
{
    const char* label;
    // Changes the default setup for this road; null keeps the defaults.
    std::function<void(RunSetup&)> arrange;
    int code;
    const char* themesPath; // {themes}, {docs} and {missing} stand for the test folders
    // The expected Documents-based out-value, with the same placeholders as themesPath.
    const char* lvfFolder;
    bool themesListed; // installedPacks gained one entry per theme
    Tree themes;       // below the themes folder
    Tree documents;    // below the Documents folder
};

std::ostream& operator<<(std::ostream& os, const RoadCase& c)
{
    return os << c.label;
}

class UnpackingRoadTest : public UnpackingRunTest, public ::testing::WithParamInterface<RoadCase>
{
};

TEST_P(UnpackingRoadTest, AnswersWithTheRoadsCodeAndLeavesItsState)
{
    const RoadCase& road = GetParam();
    RunSetup setup;
    if (road.arrange)
        road.arrange(setup);
    const RunResult result = Run(setup);

    // Codes follow how far a run gets. A missing themes key stops before anything is read, so
    // lvfFolder stays as passed. From a found themes key on, lvfFolder already holds the Documents
    // folder. Once the descriptor parses, themes are listed even if a version check then fails. An
    // application-version failure wins over a package-version failure.
    EXPECT_EQ(result.code, road.code);
    EXPECT_EQ(result.themesPath, Resolve(road.themesPath));
    EXPECT_EQ(result.lvfFolder, Resolve(road.lvfFolder));
    // Expected list: the seed, then prefix plus name for each theme once the run has listed them;
    // for example, the default setup adds "ClassicBlue".
    std::vector<std::string> packs{"earlier"};
    if (road.themesListed)
    {
        for (const ThemeSetup& theme : setup.themes)
            packs.push_back(theme.prefix + theme.name);
    }
    EXPECT_EQ(ToTexts(result.installedPacks), packs);
    EXPECT_EQ(ToTexts(result.spareList), std::vector<std::string>{"spare"});
    // Whatever its code, no road may leave anything in work or change the packs folder.
    EXPECT_EQ(Under("work"), Tree{});
    EXPECT_EQ(Under("packs"), Tree{"theme #2.zip"});
    EXPECT_EQ(Under("themes"), road.themes);
    EXPECT_EQ(Under("Documents"), road.documents);
}

// What the default Blue theme leaves below the themes folder: the contents of Blue, not the folder
// itself.
const Tree kBlue{"a.png", "sub/", "sub/b.png"};
// Folders the default LVF path makes below Documents, ending in the packname level and then the
// appname level.
const Tree kLevels{"Brakmoor Software/", "Brakmoor Software/Lumivane/",
                   "Brakmoor Software/Lumivane/Theme Graphics/",
                   "Brakmoor Software/Lumivane/Theme Graphics/Autumn/",
                   "Brakmoor Software/Lumivane/Theme Graphics/Autumn/Editor/"};
const char kEditor[] = "Brakmoor Software/Lumivane/Theme Graphics/Autumn/Editor/";

Tree WithLvfFiles(Tree tree, const std::string& folder = kEditor)
{
    tree.insert({folder + "x.lvf", folder + "deep/", folder + "deep/y.lvf"});
    return tree;
}

// The expected lvfFolder out-value for the default names, with the same doubled separators.
const std::string kLvfPath = std::string("{docs}") + kLvfLevels + "Autumn//Editor//";

// Flips the low bit of the byte 4 places after the start of marker's first occurrence; marker must
// occur in the bytes. The byte is inside stored data, so the pack keeps its layout but the entry's
// checksum no longer matches.
std::string FlipByteAfter(const std::string& bytes, const std::string& marker)
{
    std::string damaged = bytes;
    damaged[damaged.find(marker) + 4] ^= 0x01;
    return damaged;
}

std::string DamageRed(const std::string& bytes)
{
    return FlipByteAfter(bytes, kRedData);
}

std::string DamageDescriptor(const std::string& bytes)
{
    // "<root>" occurs in the stored descriptor, so the damage lands inside its data.
    return FlipByteAfter(bytes, "<root>");
}

// Where the central directory record of the entry `name` keeps its local header's
// offset.
size_t OffsetFieldOf(const std::string& bytes, const std::string& name)
{
    // Visits every central directory record signature. Per the zip format, a record's file name
    // starts 46 bytes in and the local header offset sits at byte 42.
    for (size_t at = bytes.find("PK\x01\x02"); at != std::string::npos;
         at = bytes.find("PK\x01\x02", at + 1))
    {
        // A match at the fixed name position identifies the record; otherwise the search goes on
        // from the next byte.
        if (bytes.compare(at + 46, name.size(), name) == 0)
            return at + 42;
    }
    // npos when no record names the entry.
    return std::string::npos;
}

// Green/g.png shares the stretch of the pack that holds Blue/a.png: a pack whose
// entries overlap, refused as a damaged one.
std::string OverlapGreenWithBlue(const std::string& bytes)
{
    std::string damaged = bytes;
    // Both offsets are read from the unchanged bytes; Green/g.png's record then points at the same
    // local header as Blue/a.png.
    damaged.replace(OffsetFieldOf(damaged, "Green/g.png"), 4,
                    bytes.substr(OffsetFieldOf(bytes, "Blue/a.png"), 4));
    return damaged;
}

void DirectoryAtLvfFile(const TempDir& dir)
{
    // A folder stands where x.lvf must be written, with every level above it already made, so only
    // writing that one file fails.
    wxFileName::Mkdir(dir / "Documents/" + kEditor + "x.lvf", 0777, wxPATH_MKDIR_FULL);
}

void FileAtLvfLevel(const TempDir& dir)
{
    // A plain file named like the first LVF level blocks making the folders below Documents.
    WriteBytes(dir / "Documents/Brakmoor Software", "a file");
}

Tree Plus(Tree tree, const Tree& more)
{
    tree.insert(more.begin(), more.end());
    return tree;
}

// One road a row.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Roads, UnpackingRoadTest, ::testing::Values(
    RoadCase{"no themes key", [](RunSetup& s) { s.themesKey = false; },
             ResultInvalidRegistryKey, "", "", false, {}, {}},
    RoadCase{"themes key without ThemesPath", [](RunSetup& s) { s.themesPath = ""; },
             ResultInvalidPathKey, "", "{docs}", false, {}, {}},
    RoadCase{"ThemesPath names no directory", [](RunSetup& s) { s.themesPath = "{missing}"; },
             ResultInvalidPathKey, "{missing}", "{docs}", false, {}, {}},
    RoadCase{"pack without descriptor", [](RunSetup& s) { s.packHoldsDescriptor = false; },
             ResultInvalidArchive, "{themes}", "{docs}", false, {}, {}},
    RoadCase{"descriptor fails its checksum", [](RunSetup& s) { s.damage = DamageDescriptor; },
             ResultInvalidArchive, "{themes}", "{docs}", false, {}, {}},
    RoadCase{"pack is no zip archive",
             [](RunSetup& s) { s.damage = [](const std::string&) { return "text"; }; },
             ResultInvalidArchive, "{themes}", "{docs}", false, {}, {}},
    RoadCase{"descriptor not well-formed", [](RunSetup& s) { s.descriptor = "<root><pack></root>"; },
             ResultInvalidXml, "{themes}", "{docs}", false, {}, {}},
    RoadCase{"descriptor with a comment before pack",
             [](RunSetup& s) { s.descriptor = "<root><!--x--><pack/></root>"; },
             ResultInvalidXml, "{themes}", "{docs}", false, {}, {}},
    RoadCase{"installed version above the range", [](RunSetup& s) { s.maxVersion = "5.1"; },
             ResultInvalidAppVersion, "{themes}", "{docs}", true, {}, {}},
    RoadCase{"no version key", [](RunSetup& s) { s.versionKey = false; },
             ResultInvalidAppVersion, "{themes}", "{docs}", true, {}, {}},
    RoadCase{"no Version value", [](RunSetup& s) { s.version = ""; },
             ResultInvalidAppVersion, "{themes}", "{docs}", true, {}, {}},
    RoadCase{"app and package version both wrong",
             [](RunSetup& s) { s.minVersion = "7.0"; s.maxVersion = "8.0"; s.packageVersion = "2"; },
             ResultInvalidAppVersion, "{themes}", "{docs}", true, {}, {}},
    RoadCase{"package version 2", [](RunSetup& s) { s.packageVersion = "2"; },
             ResultInvalidPackageVersion, "{themes}", "{docs}", true, {}, {}},
    RoadCase{"package version not a number", [](RunSetup& s) { s.packageVersion = "x1"; },
             ResultInvalidPackageVersion, "{themes}", "{docs}", true, {}, {}},
    // The damaged file stays as far as it was written; Green is not tried.
    RoadCase{"second theme folder damaged",
             [](RunSetup& s) {
                 // Blue lists Red as its second folder, and Red holds the damaged entry. Blue's
                 // own files stay installed, and both themes were already listed before the copy
                 // failed.
                 s.themes = {{"Blue", "Classic", {"Blue", "Red"}}, {"Green", "", {"Green"}}};
                 s.damage = DamageRed;
             },
             ResultInvalidArchive, "{themes}", "{docs}", true,
             {"a.png", "sub/", "sub/b.png"}, {}},
    RoadCase{"entries that overlap", [](RunSetup& s) { s.damage = OverlapGreenWithBlue; },
             ResultInvalidArchive, "{themes}", "{docs}", true, kBlue, {}},
    RoadCase{"no LVF folder", [](RunSetup& s) { s.lvfFolder = ""; },
             ResultInstalled, "{themes}", "{docs}", true, kBlue, {}},
    RoadCase{"LVF folder of white space", [](RunSetup& s) { s.lvfFolder = " \n "; },
             ResultInstalled, "{themes}", "{docs}", true, kBlue, {}},
    RoadCase{"no themes", [](RunSetup& s) { s.themes.clear(); s.lvfFolder = ""; },
             ResultInstalled, "{themes}", "{docs}", false, {}, {}},
    RoadCase{"theme folders the pack does not hold",
             [](RunSetup& s) { s.themes = {{"Blue", "", {"blue", "Purple"}}}; s.lvfFolder = ""; },
             ResultInstalled, "{themes}", "{docs}", true, {}, {}},
    RoadCase{"two themes, folders in order",
             [](RunSetup& s) {
                 // Both themes copy their folder contents into the same themes folder, in order,
                 // so g.png ends up beside Blue's files.
                 s.themes = {{"Blue", "Classic", {"Blue"}}, {"Green", "Fresh", {"Green"}}};
                 // With no LVF folder the run stops at ResultInstalled and Documents stays empty.
                 s.lvfFolder = "";
             },
             ResultInstalled, "{themes}", "{docs}", true,
             {"a.png", "sub/", "sub/b.png", "g.png"}, {}},
    RoadCase{"packname climbs out", [](RunSetup& s) { s.packName = ".."; },
             ResultInvalidLvfFiles, "{themes}", "{docs}", true, kBlue, {}},
    RoadCase{"appname with a parent level", [](RunSetup& s) { s.appName = "a\\..\\..\\b"; },
             ResultInvalidLvfFiles, "{themes}", "{docs}", true, kBlue, {}},
    RoadCase{"packname naming a volume", [](RunSetup& s) { s.packName = "Autumn:Red"; },
             ResultInvalidLvfFiles, "{themes}", "{docs}", true, kBlue, {}},
    RoadCase{"Documents folder not read", [](RunSetup& s) { s.documentsValue = false; },
             ResultInvalidLvfFiles, "{themes}", "", true, kBlue, {}},
    RoadCase{"an LVF file cannot be written", [](RunSetup& s) { s.prepare = DirectoryAtLvfFile; },
             ResultInvalidLvfFiles, "{themes}", kLvfPath.c_str(), true, kBlue,
             Plus(kLevels, {std::string(kEditor) + "x.lvf/"})},
    RoadCase{"an LVF level cannot be made", [](RunSetup& s) { s.prepare = FileAtLvfLevel; },
             ResultInvalidLvfFiles, "{themes}", kLvfPath.c_str(), true, kBlue,
             {"Brakmoor Software"}},
    RoadCase{"installed with LVF files", nullptr,
             ResultInstalledWithLvf, "{themes}", kLvfPath.c_str(), true, kBlue,
             WithLvfFiles(kLevels)},
    RoadCase{"LVF folder the pack does not hold", [](RunSetup& s) { s.lvfFolder = "Lvf"; },
             ResultInstalledWithLvf, "{themes}", kLvfPath.c_str(), true, kBlue, kLevels},
    // The level of an empty name is the one above it, so the files land one level higher.
    RoadCase{"empty packname", [](RunSetup& s) { s.packName = ""; },
             ResultInstalledWithLvf, "{themes}",
             "{docs}//Brakmoor Software//Lumivane//Theme Graphics////Editor//", true, kBlue,
             WithLvfFiles({"Brakmoor Software/", "Brakmoor Software/Lumivane/",
                           "Brakmoor Software/Lumivane/Theme Graphics/",
                           "Brakmoor Software/Lumivane/Theme Graphics/Editor/"},
                          "Brakmoor Software/Lumivane/Theme Graphics/Editor/")}));
// clang-format on

TEST_F(UnpackingRunTest, AMissingThemesKeyLeavesTheOutValuesAsPassed)
{
    RunSetup setup;
    setup.themesKey = false;
    WriteStore(setup);
    RunResult passed;
    // Non-empty out-values show that the earliest failure writes neither of them.
    passed.themesPath = "themes as passed";
    passed.lvfFolder = "documents as passed";

    const RunResult result = Run(WritePack(setup), passed);
    EXPECT_EQ(result.code, ResultInvalidRegistryKey);
    EXPECT_EQ(result.themesPath, "themes as passed");
    EXPECT_EQ(result.lvfFolder, "documents as passed");
}

// The LVF path would otherwise start at the file-system root.
TEST_F(UnpackingRunTest, MakesNothingAtTheRootWithoutADocumentsFolder)
{
    RunSetup setup;
    setup.documentsValue = false;
    // The folder must be absent before the run, so the check after it shows this run made nothing
    // at the root.
    ASSERT_FALSE(wxDirExists("/Brakmoor Software"));
    EXPECT_EQ(Run(setup).code, ResultInvalidLvfFiles);
    EXPECT_FALSE(wxDirExists("/Brakmoor Software"));
}

TEST_F(UnpackingRunTest, NeverReadsAStaleCopyInTheWorkingDirectory)
{
    const std::string stale = DescriptorOf(RunSetup());
    // A descriptor.bmd in the working directory must not be used in place of the one missing from
    // the pack. The run is refused, the file stays byte for byte, and no theme is listed or
    // installed.
    WriteBytes(m_dir / "work/descriptor.bmd", stale);
    RunSetup setup;
    setup.packHoldsDescriptor = false;

    const RunResult result = Run(setup);
    EXPECT_EQ(result.code, ResultInvalidArchive);
    EXPECT_EQ(ToTexts(result.installedPacks), std::vector<std::string>{"earlier"});
    EXPECT_EQ(ReadBytes(m_dir / "work/descriptor.bmd"), stale);
    EXPECT_EQ(Under("themes"), Tree{});
}

// A pack's author may install from the pack's own source folder: the descriptor
// there stays as it was, whether the pack installs or its descriptor fails.
TEST_F(UnpackingRunTest, LeavesTheUsersOwnDescriptorInTheWorkingDirectoryAlone)
{
    RunSetup draft;
    draft.themes = {{"Draft", "Unfinished", {"Draft"}}};
    // 10000 trailing spaces make this file longer than any descriptor the runs write, so a shorter
    // overwrite would show as a change.
    const std::string own = DescriptorOf(draft) + std::string(10000, ' ');
    WriteBytes(m_dir / "work/descriptor.bmd", own);
    RunSetup broken;
    broken.descriptor = "<root><Pack/></root>";

    EXPECT_EQ(Run(RunSetup()).code, ResultInstalledWithLvf);
    // Both a full install and a refused descriptor must leave the file exactly as written.
    EXPECT_EQ(ReadBytes(m_dir / "work/descriptor.bmd"), own);
    EXPECT_EQ(Run(broken).code, ResultInvalidXml);
    EXPECT_EQ(ReadBytes(m_dir / "work/descriptor.bmd"), own);
    EXPECT_EQ(Under("work"), Tree{"descriptor.bmd"});
    EXPECT_EQ(Under("themes"), kBlue);
}

TEST_F(UnpackingRunTest, InstallsWhereTheWorkingDirectoryHoldsAFolderOfTheDescriptorsName)
{
    // A folder with the descriptor's name must neither stop the install nor be removed.
    wxMkdir(m_dir / "work/descriptor.bmd");
    EXPECT_EQ(Run(RunSetup()).code, ResultInstalledWithLvf);
    EXPECT_EQ(Under("work"), Tree{"descriptor.bmd/"});
    EXPECT_EQ(Under("themes"), kBlue);
}

// As a program started from a shortcut into a system folder is: run by a user who
// may not write there (root may write anywhere).
TEST_F(UnpackingRunTest, InstallsFromAWorkingDirectoryTheUserCannotWrite)
{
    RunSetup setup;
    WriteStore(setup);
    const wxString pack = WritePack(setup);
    std::vector<wxString> folders{m_dir.Path(), m_dir / "themes", m_dir / "Documents",
                                  m_dir / "packs"};
#ifndef __WINDOWS__
    folders.push_back(wxPathOnly(m_store.Path())); // the registry store's file
#endif
    // Every folder the run needs is opened to all users. Then work alone is made read-only, so
    // only writing there could fail.
    for (const wxString& folder : folders)
        OpenToEveryone(folder);
    wxChmod(m_dir / "work", 0555);

    // An empty optional means the lambda could not be run as another user, which makes the ASSERT
    // below fail.
    const auto installed =
        RunUnprivileged([&] { return Run(pack).code == ResultInstalledWithLvf; });
    // Write access to work is given back before any assertion can end the test.
    wxChmod(m_dir / "work", 0777);
    ASSERT_TRUE(installed.has_value());
    EXPECT_TRUE(*installed);
    EXPECT_EQ(Under("work"), Tree{});
    EXPECT_EQ(Under("themes"), kBlue);
}

TEST_F(UnpackingRunTest, AcceptsARelativePackPath)
{
    RunSetup setup;
    WriteStore(setup);
    WritePack(setup);
    // The path is relative to work, which Run makes the working directory for the call.
    const RunResult result = Run("../packs/theme #2.zip");
    EXPECT_EQ(result.code, ResultInstalledWithLvf);
    EXPECT_EQ(Under("themes"), kBlue);
}

TEST_F(UnpackingRunTest, InstallingTwiceOverwritesAndAnswersTheSame)
{
    RunSetup setup;
    // An older a.png is placed in the themes folder and must be replaced by the pack's file.
    setup.prepare = [](const TempDir& dir) { WriteBytes(dir / "themes/a.png", "older"); };
    const RunResult first = Run(setup);
    const RunResult second = Run(setup);

    EXPECT_EQ(first.code, ResultInstalledWithLvf);
    EXPECT_EQ(second.code, ResultInstalledWithLvf);
    EXPECT_EQ(second.lvfFolder, first.lvfFolder);
    EXPECT_EQ(ReadBytes(m_dir / "themes/a.png"), "A");
    // A second run over the installed files succeeds the same way and leaves the same Documents
    // tree as one run.
    EXPECT_EQ(Under("Documents"), WithLvfFiles(kLevels));
}
} // namespace
