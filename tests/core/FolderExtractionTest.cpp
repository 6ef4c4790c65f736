#include "core/FolderExtraction.h"

#include "tests/core/DiskSupport.h"
#include "tests/support/PackBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#ifdef __WINDOWS__
#include <wx/msw/wrapwin.h>
#else
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace
{
using Tree = std::set<std::string>;

// Flips one byte of the stored data `data` inside the archive `bytes`.
std::string FlipDataByte(std::string bytes, const std::string& data)
{
    bytes[bytes.find(data) + data.size() / 2] ^= 0x01;
    return bytes;
}

// Breaks the local header signature of the n-th entry (0-based).
std::string BreakLocalHeader(std::string bytes, int n)
{
    size_t at = bytes.find("PK\x03\x04");
    for (int i = 0; i < n; ++i)
        at = bytes.find("PK\x03\x04", at + 1);
    bytes[at + 1] = 'X';
    return bytes;
}

#ifndef __WINDOWS__
// Runs `step` in a child process that may write no file beyond `limit` bytes (a
// write past it fails as on a full disk). Its result, or nothing when it could not
// be run.
std::optional<bool> RunWithFileSizeLimit(rlim_t limit, const std::function<bool()>& step)
{
    return RunInChild(
        [limit]
        {
            const rlimit size{limit, limit};
            signal(SIGXFSZ, SIG_IGN);
            return setrlimit(RLIMIT_FSIZE, &size) == 0;
        },
        step);
}
#endif

class FolderExtractionTest : public ::testing::Test
{
protected:
    // Writes the pack into the temporary folder and extracts `folder` into "T".
    bool Extract(const PackBuilder& pack, const wxString& folder)
    {
        return ExtractArchiveFolder(pack.Write(m_dir / "pack.zip"), folder, m_dir / "T", false);
    }

    // What stands in the temporary folder apart from the pack.
    Tree Written() const
    {
        Tree tree = ListTree(m_dir.Path());
        tree.erase("pack.zip");
        return tree;
    }

    TempDir m_dir;
};

TEST_F(FolderExtractionTest, WritesExactlyTheFolderContents)
{
    const PackBuilder pack = PackBuilder()
                                 .Dir("Blue/")
                                 .File("Blue/a.png", "A")
                                 .File("Blue/sub/b.png", "B")
                                 .File("Blue2/c.png")
                                 .File("Other/Blue/d.png")
                                 .File("e.png");

    EXPECT_TRUE(Extract(pack, "Blue"));
    EXPECT_EQ(Written(), (Tree{"T/", "T/a.png", "T/sub/", "T/sub/b.png"}));
    EXPECT_EQ(ReadBytes(m_dir / "T/a.png"), "A");
    EXPECT_EQ(ReadBytes(m_dir / "T/sub/b.png"), "B");
}

// "/" and "\" both separate levels, in the folder text and in the entry names, so a
// pack written by a tool that uses "\" installs as it does on Windows.
struct SeparatorCase
{
    const char* folder;
    const char* entryPrefix;
};

std::ostream& operator<<(std::ostream& os, const SeparatorCase& c)
{
    return os << "folder \"" << c.folder << "\", entries \"" << c.entryPrefix << "...\"";
}

class SeparatorTest : public FolderExtractionTest,
                      public ::testing::WithParamInterface<SeparatorCase>
{
};

TEST_P(SeparatorTest, ExtractsTheSameEntriesToTheSameTargets)
{
    const std::string prefix = GetParam().entryPrefix;
    const PackBuilder pack = PackBuilder()
                                 .File(prefix + "a.png")
                                 .File(prefix + "sub" + prefix.substr(prefix.size() - 1) + "b.png")
                                 .File("Themes/Other/c.png");

    EXPECT_TRUE(Extract(pack, GetParam().folder));
    EXPECT_EQ(Written(), (Tree{"T/", "T/a.png", "T/sub/", "T/sub/b.png"}));
}

INSTANTIATE_TEST_SUITE_P(Texts, SeparatorTest,
                         ::testing::Values(SeparatorCase{"Themes/Blue", "Themes/Blue/"},
                                           SeparatorCase{"Themes\\Blue", "Themes/Blue/"},
                                           SeparatorCase{"Themes//Blue", "Themes/Blue/"},
                                           SeparatorCase{"Themes/Blue", "Themes\\Blue\\"},
                                           SeparatorCase{"Themes\\Blue", "Themes\\Blue\\"},
                                           SeparatorCase{"Themes/Blue", "Themes/Blue\\"}));

TEST_F(FolderExtractionTest, MakesTheDirectoriesOfFilesWithoutDirectoryEntries)
{
    PackEntry file;
    file.name = "Blue/sub/deep/x.png";
    file.data = "X";
    file.mode = 0600; // no search bits: the directories need their own
    EXPECT_TRUE(Extract(PackBuilder().Add(file), "Blue"));
    EXPECT_EQ(Written(), (Tree{"T/", "T/sub/", "T/sub/deep/", "T/sub/deep/x.png"}));
}

TEST_F(FolderExtractionTest, AFolderThePackDoesNotHoldWritesNothing)
{
    const PackBuilder pack = PackBuilder().File("Blue/a.png").File("blue/b.png");
    EXPECT_TRUE(Extract(pack, "Red"));
    EXPECT_TRUE(Extract(pack, "BLUE"));
    EXPECT_EQ(Written(), Tree{});
}

TEST_F(FolderExtractionTest, KeepsWholeNamesWhenAsked)
{
    const wxString pack = PackBuilder().File("Blue/sub/a.png").File("Red/b.png").Write(m_dir / "p");
    EXPECT_TRUE(ExtractArchiveFolder(pack, "Blue", m_dir / "T", true));
    EXPECT_EQ(Written(), (Tree{"p", "T/", "T/Blue/", "T/Blue/sub/", "T/Blue/sub/a.png"}));
}

TEST_F(FolderExtractionTest, AcceptsDoubledSeparatorsAfterTheTargetBase)
{
    const wxString pack = PackBuilder().File("Blue/a.png").Write(m_dir / "pack.zip");
    EXPECT_TRUE(ExtractArchiveFolder(pack, "Blue", m_dir / "T//", false));
    EXPECT_EQ(Written(), (Tree{"T/", "T/a.png"}));
}

// Names that come from the pack never lead outside the target. Which names would is
// the table in RelativeNameTest.cpp; these show the walk passing such entries over,
// and what the zip classes make of a name before it is judged.
struct UnsafeNameCase
{
    const char* name;
    Tree written; // besides the always-safe "Blue/ok.png"
};

std::ostream& operator<<(std::ostream& os, const UnsafeNameCase& c)
{
    return os << '"' << c.name << '"';
}

class UnsafeNameTest : public FolderExtractionTest,
                       public ::testing::WithParamInterface<UnsafeNameCase>
{
};

TEST_P(UnsafeNameTest, NeverWritesOutsideTheTarget)
{
    const wxString target = m_dir / "base/T";
    const wxString pack =
        PackBuilder().File(GetParam().name, "evil").File("Blue/ok.png").Write(m_dir / "pack.zip");

    EXPECT_TRUE(ExtractArchiveFolder(pack, "Blue", target, false));
    Tree expected{"base/", "base/T/", "base/T/ok.png"};
    for (const std::string& path : GetParam().written)
        expected.insert("base/T/" + path);
    EXPECT_EQ(Written(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnsafeNameTest,
    ::testing::Values(UnsafeNameCase{"Blue/../evil.txt", {}},
                      UnsafeNameCase{"Blue\\..\\..\\evil.txt", {}},
                      UnsafeNameCase{"Blue/C:evil.txt", {}}, UnsafeNameCase{"C:/Blue/evil.txt", {}},
                      // The zip classes drop a leading separator, so these stay inside.
                      UnsafeNameCase{"/Blue/lead.txt", {"lead.txt"}},
                      UnsafeNameCase{"\\Blue\\lead.txt", {"lead.txt"}},
                      UnsafeNameCase{"Blue/..x/y", {"..x/", "..x/y"}}));
// Windows has no file named "...": there the walk ends at it, writing nothing.
#ifndef __WINDOWS__
INSTANTIATE_TEST_SUITE_P(PosixNames, UnsafeNameTest,
                         ::testing::Values(UnsafeNameCase{"Blue/...", {"..."}}));
#endif

// The part after the folder is cut by length; with doubled separators in the name
// the cut can fall inside a level and leave a ".." level behind.
TEST_F(FolderExtractionTest, ACutThatLeavesAParentLevelIsNotWritten)
{
    const wxString target = m_dir / "base/T";
    const wxString pack = PackBuilder()
                              .File("q\\\\\\\\a..\\evil.txt", "evil")
                              .File("q/a../ok.png")
                              .Write(m_dir / "p");

    EXPECT_TRUE(ExtractArchiveFolder(pack, "q/a..", target, false));
    EXPECT_EQ(Written(), (Tree{"p", "base/", "base/T/", "base/T/ok.png"}));
}

TEST_F(FolderExtractionTest, OverwritesAnExistingTargetWholly)
{
    WriteBytes(m_dir / "T/a.png", std::string(5000, 'o'));
    EXPECT_TRUE(Extract(PackBuilder().File("Blue/a.png", "new"), "Blue"));
    EXPECT_EQ(ReadBytes(m_dir / "T/a.png"), "new");
}

TEST_F(FolderExtractionTest, AReadOnlyTargetEndsTheWalkKeepingEarlierFiles)
{
    WriteBytes(m_dir / "T/2.png", "old");
    wxChmod(m_dir / "T/2.png", 0444);
#ifdef __WINDOWS__
    if (wxFile().Open(m_dir / "T/2.png", wxFile::write_append))
        GTEST_SKIP() << "read-only files can be written here (Wine run by root)";
#endif
    OpenToEveryone(m_dir.Path());
    OpenToEveryone(m_dir / "T");
    const wxString pack = PackBuilder()
                              .File("Blue/1.png", "one")
                              .File("Blue/2.png", "two")
                              .File("Blue/3.png", "three")
                              .Write(m_dir / "pack.zip");

    const auto result =
        RunUnprivileged([&] { return ExtractArchiveFolder(pack, "Blue", m_dir / "T", false); });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_EQ(ReadBytes(m_dir / "T/1.png"), "one");
    EXPECT_EQ(ReadBytes(m_dir / "T/2.png"), "old");
    EXPECT_EQ(Written(), (Tree{"T/", "T/1.png", "T/2.png"}));
}

TEST_F(FolderExtractionTest, ADirectoryAtAFileTargetEndsTheWalk)
{
    wxFileName::Mkdir(m_dir / "T/2.png", 0777, wxPATH_MKDIR_FULL);
    EXPECT_FALSE(
        Extract(PackBuilder().File("Blue/1.png").File("Blue/2.png").File("Blue/3.png"), "Blue"));
    EXPECT_TRUE(wxFileExists(m_dir / "T/1.png"));
    EXPECT_FALSE(wxFileExists(m_dir / "T/3.png"));
}

TEST_F(FolderExtractionTest, ADirectoryEntryThatCannotBeMadeEndsTheWalk)
{
    WriteBytes(m_dir / "T/sub", "a file where the directory belongs");
    EXPECT_FALSE(
        Extract(PackBuilder().File("Blue/1.png").Dir("Blue/sub/").File("Blue/2.png"), "Blue"));
    EXPECT_TRUE(wxFileExists(m_dir / "T/1.png"));
    EXPECT_FALSE(wxFileExists(m_dir / "T/2.png"));
}

// A limit on file sizes and symbolic links are POSIX's own.
#ifndef __WINDOWS__
// A full disk, as a limit on the size of the files the process may write: the walk
// must not call that a success, and the file that stood at the target stays whole.
TEST_F(FolderExtractionTest, AFileThatCannotBeWrittenWhollyEndsTheWalk)
{
    WriteBytes(m_dir / "T/a.png", "old");
    const wxString pack = PackBuilder()
                              .File("Blue/a.png", std::string(10000, 'a'))
                              .File("Blue/b")
                              .Write(m_dir / "pack.zip");

    const std::optional<bool> result = RunWithFileSizeLimit(
        4096, [&] { return ExtractArchiveFolder(pack, "Blue", m_dir / "T", false); });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_EQ(Written(), (Tree{"T/", "T/a.png"}));
    EXPECT_EQ(ReadBytes(m_dir / "T/a.png"), "old");
}

TEST_F(FolderExtractionTest, ANewFileThatCannotBeWrittenWhollyIsRemovedAgain)
{
    const wxString pack =
        PackBuilder().File("Blue/big.png", std::string(10000, 'b')).Write(m_dir / "pack.zip");
    const std::optional<bool> result = RunWithFileSizeLimit(
        4096, [&] { return ExtractArchiveFolder(pack, "Blue", m_dir / "T", false); });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_EQ(Written(), Tree{"T/"});
}

// A link at a target that leads nowhere is replaced too, so nothing is made where it
// points.
TEST_F(FolderExtractionTest, ReplacesALinkThatLeadsNowhere)
{
    wxMkdir(m_dir / "T");
    ASSERT_EQ(symlink((m_dir / "nowhere.png").fn_str(), (m_dir / "T/a.png").fn_str()), 0);

    EXPECT_TRUE(Extract(PackBuilder().File("Blue/a.png", "new"), "Blue"));
    EXPECT_EQ(ReadBytes(m_dir / "T/a.png"), "new");
    EXPECT_EQ(Written(), (Tree{"T/", "T/a.png"}));
}

// A link at a target is replaced by the extracted file; what it pointed to stays.
TEST_F(FolderExtractionTest, ReplacesALinkAtATargetInsteadOfWritingThroughIt)
{
    WriteBytes(m_dir / "outside.png", "outside");
    wxMkdir(m_dir / "T");
    ASSERT_EQ(symlink((m_dir / "outside.png").fn_str(), (m_dir / "T/a.png").fn_str()), 0);

    EXPECT_TRUE(Extract(PackBuilder().File("Blue/a.png", "new"), "Blue"));
    EXPECT_EQ(ReadBytes(m_dir / "outside.png"), "outside");
    EXPECT_EQ(ReadBytes(m_dir / "T/a.png"), "new");
    EXPECT_EQ(Written(), (Tree{"outside.png", "T/", "T/a.png"}));
}
#endif

// Damaged packs: the zip stream reports damage only through its last error, after
// the data has been read or when it cannot read on.
struct DamageCase
{
    const char* label;
    std::function<std::string(const std::string&)> damage; // of the pack below
    bool result;
    Tree written;
};

std::ostream& operator<<(std::ostream& os, const DamageCase& c)
{
    return os << c.label;
}

class DamagedPackTest : public FolderExtractionTest,
                        public ::testing::WithParamInterface<DamageCase>
{
};

const std::string kFirstData = "first entry, stored as it is";
const std::string kOutsideData = "outside the folder, stored as it is";

TEST_P(DamagedPackTest, ReportsTheDamage)
{
    const std::string bytes = PackBuilder()
                                  .Add(Stored("Blue/1.txt", kFirstData))
                                  .Add(Stored("Other/x.txt", kOutsideData))
                                  .File("Blue/2.txt", std::string(20000, 'b'))
                                  .File("Blue/3.txt", "three")
                                  .Bytes();
    WriteBytes(m_dir / "pack.zip", GetParam().damage(bytes));

    EXPECT_EQ(ExtractArchiveFolder(m_dir / "pack.zip", "Blue", m_dir / "T", false),
              GetParam().result);
    EXPECT_EQ(Written(), GetParam().written);
}

const Tree kAllWritten{"T/", "T/1.txt", "T/2.txt", "T/3.txt"};

INSTANTIATE_TEST_SUITE_P(
    Packs, DamagedPackTest,
    ::testing::Values(
        DamageCase{"sound pack", [](const std::string& b) { return b; }, true, kAllWritten},
        // A damaged file is not written at all: only checked content reaches a target.
        DamageCase{"checksum of a file in the folder",
                   [](const std::string& b) { return FlipDataByte(b, kFirstData); },
                   false,
                   {"T/"}},
        DamageCase{"deflated data of a file in the folder",
                   [](const std::string& b)
                   {
                       std::string d = b;
                       const size_t header = d.find("PK\x03\x04", d.find(kOutsideData));
                       d[header + 30 + 10 + 4] ^= 0x55;
                       return d;
                   },
                   false,
                   {"T/", "T/1.txt"}},
        DamageCase{"local header of an entry outside the folder",
                   [](const std::string& b) { return BreakLocalHeader(b, 1); },
                   false,
                   {"T/", "T/1.txt"}},
        // Data outside the folder is never read, so its checksum goes unseen.
        DamageCase{"checksum of a file outside the folder",
                   [](const std::string& b) { return FlipDataByte(b, kOutsideData); }, true,
                   kAllWritten},
        DamageCase{"central directory after the first record",
                   [](const std::string& b)
                   {
                       std::string d = b;
                       d[d.find("PK\x01\x02", d.find("PK\x01\x02") + 1) + 1] = 'X';
                       return d;
                   },
                   false,
                   {"T/", "T/1.txt"}},
        DamageCase{"pack cut short",
                   [](const std::string& b) { return b.substr(0, b.size() - 40); },
                   false,
                   {}},
        DamageCase{"no zip archive",
                   [](const std::string&) { return std::string("plain text"); },
                   false,
                   {}},
        DamageCase{"empty file", [](const std::string&) { return std::string(); }, false, {}},
        DamageCase{"archive without entries",
                   [](const std::string&) { return PackBuilder().Bytes(); },
                   true,
                   {}}));

TEST_F(FolderExtractionTest, APackThatCannotBeOpenedGivesFalse)
{
    EXPECT_FALSE(ExtractArchiveFolder(m_dir / "missing.zip", "Blue", m_dir / "T", false));
    wxMkdir(m_dir / "folder.zip");
    EXPECT_FALSE(ExtractArchiveFolder(m_dir / "folder.zip", "Blue", m_dir / "T", false));
    EXPECT_FALSE(wxDirExists(m_dir / "T"));
}

// Entry names without the zip's UTF-8 flag: on Windows in the system's code page (a
// pack made on the user's own system), elsewhere without the locale: UTF-8 when the
// bytes are valid UTF-8, else code page 437. Flagged names are UTF-8 everywhere.
struct NameCase
{
    const char* label;
    const char* name; // raw bytes after "Blue/"
    bool utf8Flag;
    // The UTF-8 file name written under T, or nullptr when the walk fails: elsewhere,
    // and on Windows with the code page 1252.
    const char* written;
    const char* writtenOnWindows;
};

std::ostream& operator<<(std::ostream& os, const NameCase& c)
{
    return os << c.label;
}

class EntryNameDecodingTest : public FolderExtractionTest,
                              public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(EntryNameDecodingTest, DecodesNamesAsThePlatformWritesThem)
{
    const NameCase& c = GetParam();
#ifdef __WINDOWS__
    if (GetACP() != 1252)
        GTEST_SKIP() << "the system's code page is " << GetACP() << ", not 1252";
    const char* written = c.writtenOnWindows;
#else
    const char* written = c.written;
#endif
    PackEntry entry;
    entry.name = std::string("Blue/") + c.name;
    entry.utf8Flag = c.utf8Flag;
    const PackBuilder pack = PackBuilder().Add(entry).File("Blue/after.png");

    if (!written)
    {
        EXPECT_FALSE(Extract(pack, "Blue"));
        EXPECT_EQ(Written(), Tree{});
        return;
    }
    EXPECT_TRUE(Extract(pack, "Blue"));
    EXPECT_EQ(Written(), (Tree{"T/", "T/after.png", std::string("T/") + written}));
}

INSTANTIATE_TEST_SUITE_P(
    Names, EntryNameDecodingTest,
    ::testing::Values(
        NameCase{"UTF-8 without flag", "caf\xc3\xa9.png", false, "caf\xc3\xa9.png",
                 "caf\xc3\x83\xc2\xa9.png"},
        NameCase{"UTF-8 with flag", "caf\xc3\xa9.png", true, "caf\xc3\xa9.png", "caf\xc3\xa9.png"},
        NameCase{"code page 437", "caf\x82.png", false, "caf\xc3\xa9.png", "caf\xe2\x80\x9a.png"},
        NameCase{"code page 437, not UTF-8", "\x8e\x99\x9a.png", false,
                 "\xc3\x84\xc3\x96\xc3\x9c.png", "\xc5\xbd\xe2\x84\xa2\xc5\xa1.png"},
        NameCase{"code page 1252", "caf\xe9.png", false, "caf\xce\x98.png", "caf\xc3\xa9.png"},
        NameCase{"ASCII", "plain.png", false, "plain.png", "plain.png"},
        // The flag promises UTF-8; bytes that are not make the name undecodable.
        NameCase{"flagged but not UTF-8", "caf\xe9.png", true, nullptr, nullptr},
        NameCase{"flagged directory not UTF-8", "d\xe9/", true, nullptr, nullptr}));
} // namespace
