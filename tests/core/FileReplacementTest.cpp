#include "core/FolderExtraction.h"

#include "tests/core/DiskSupport.h"
#include "tests/support/PackBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>
#ifndef __WINDOWS__
#include <unistd.h>
#endif

namespace
{
using Tree = std::set<std::string>;

class FileReplacementTest : public ::testing::Test
{
protected:
    Tree Written() const
    {
        Tree tree = ListTree(m_dir.Path());
        tree.erase("pack.zip");
        return tree;
    }

    TempDir m_dir;
};

// An entry of 600 KiB, read in several pieces, with every byte telling its place.
std::string LargeContent()
{
    std::string bytes(600 * 1024, '\0');
    unsigned value = 1;
    for (char& byte : bytes)
    {
        value = value * 1103515245u + 12345u;
        byte = char(value >> 24);
    }
    return bytes;
}

std::string Flipped(std::string bytes, size_t at)
{
    bytes[at] ^= 0x01;
    return bytes;
}

const std::string kLarge = LargeContent();

// A pack installed again over files that it wrote before, or over others: whatever
// stood there, the file ends byte for byte the entry's.
struct StandingCase
{
    const char* label;
    std::string standing;
    std::string entry;
};

std::ostream& operator<<(std::ostream& os, const StandingCase& c)
{
    return os << c.label;
}

class StandingFileTest : public FileReplacementTest,
                         public ::testing::WithParamInterface<StandingCase>
{
};

TEST_P(StandingFileTest, EndsWithTheEntrysContent)
{
    WriteBytes(m_dir / "T/a.png", GetParam().standing);
    const wxString pack = PackBuilder()
                              .File("Blue/a.png", GetParam().entry)
                              .File("Blue/b.png")
                              .Write(m_dir / "pack.zip");

    EXPECT_TRUE(ExtractArchiveFolder(pack, "Blue", m_dir / "T", false));
    EXPECT_TRUE(ReadBytes(m_dir / "T/a.png") == GetParam().entry);
    EXPECT_EQ(Written(), (Tree{"T/", "T/a.png", "T/b.png"}));
}

std::vector<StandingCase> StandingCases()
{
    return {StandingCase{"the same small file", "small", "small"},
            StandingCase{"another small file", "smell", "small"},
            StandingCase{"the same large file", kLarge, kLarge},
            StandingCase{"a first byte differs", Flipped(kLarge, 0), kLarge},
            StandingCase{"a byte after the first read differs", Flipped(kLarge, 300000), kLarge},
            StandingCase{"the last byte differs", Flipped(kLarge, kLarge.size() - 1), kLarge},
            StandingCase{"a longer file", kLarge + "more", kLarge},
            StandingCase{"a shorter file", kLarge.substr(0, 400000), kLarge},
            StandingCase{"an empty file", "", kLarge},
            StandingCase{"for an empty entry", "old", ""}};
}

INSTANTIATE_TEST_SUITE_P(Contents, StandingFileTest, ::testing::ValuesIn(StandingCases()));

// A file that already holds the entry's content is not written at all.
TEST_F(FileReplacementTest, LeavesAFileWithTheSameContentAsItIs)
{
    WriteBytes(m_dir / "T/a.png", kLarge);
    const wxString path = m_dir / "T/a.png";
    const wxDateTime earlier(1, wxDateTime::Jan, 2001);
    ASSERT_TRUE(wxFileName(path).SetTimes(nullptr, &earlier, nullptr));
    const wxString pack = PackBuilder().File("Blue/a.png", kLarge).Write(m_dir / "pack.zip");

    EXPECT_TRUE(ExtractArchiveFolder(pack, "Blue", m_dir / "T", false));
    EXPECT_EQ(wxFileName(path).GetModificationTime(), earlier);
}

// A file with the entry's content still has to be one that may be overwritten.
TEST_F(FileReplacementTest, AReadOnlyFileWithTheSameContentEndsTheWalk)
{
    WriteBytes(m_dir / "T/a.png", "same");
    wxChmod(m_dir / "T/a.png", 0444);
#ifdef __WINDOWS__
    if (wxFile().Open(m_dir / "T/a.png", wxFile::write_append))
        GTEST_SKIP() << "read-only files can be written here (Wine run by root)";
#endif
    OpenToEveryone(m_dir.Path());
    OpenToEveryone(m_dir / "T");
    const wxString pack =
        PackBuilder().File("Blue/a.png", "same").File("Blue/b.png").Write(m_dir / "pack.zip");

    const auto result =
        RunUnprivileged([&] { return ExtractArchiveFolder(pack, "Blue", m_dir / "T", false); });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_EQ(Written(), (Tree{"T/", "T/a.png"}));
}

#ifndef __WINDOWS__
// A link is replaced even when what it points to holds the entry's content.
TEST_F(FileReplacementTest, ReplacesALinkToAFileWithTheSameContent)
{
    WriteBytes(m_dir / "outside.png", "same");
    wxMkdir(m_dir / "T");
    ASSERT_EQ(symlink((m_dir / "outside.png").fn_str(), (m_dir / "T/a.png").fn_str()), 0);
    const wxString pack = PackBuilder().File("Blue/a.png", "same").Write(m_dir / "pack.zip");

    EXPECT_TRUE(ExtractArchiveFolder(pack, "Blue", m_dir / "T", false));
    EXPECT_TRUE(wxFileName(m_dir / "T/a.png").FileExists());
    EXPECT_FALSE(
        wxFileName::Exists(m_dir / "T/a.png", wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW));
    EXPECT_EQ(ReadBytes(m_dir / "T/a.png"), "same");
    EXPECT_EQ(Written(), (Tree{"outside.png", "T/", "T/a.png"}));
}
#endif

// The checks of an entry hold also when its data is the file's: a damaged entry
// ends the walk and leaves the file as it was.
struct SameDamageCase
{
    const char* label;
    size_t at; // the byte of the stored entry (local header first) that is changed
};

std::ostream& operator<<(std::ostream& os, const SameDamageCase& c)
{
    return os << c.label;
}

class DamageOverTheSameTest : public FileReplacementTest,
                              public ::testing::WithParamInterface<SameDamageCase>
{
};

const std::string kStored = "stored data, the same as the file's";

TEST_P(DamageOverTheSameTest, EndsTheWalkLeavingTheFile)
{
    WriteBytes(m_dir / "T/a.png", kStored);
    std::string pack = PackBuilder().Add(Stored("Blue/a.png", kStored)).Bytes();
    pack[GetParam().at] ^= 0x01;
    WriteBytes(m_dir / "pack.zip", pack);

    EXPECT_FALSE(ExtractArchiveFolder(m_dir / "pack.zip", "Blue", m_dir / "T", false));
    EXPECT_EQ(ReadBytes(m_dir / "T/a.png"), kStored);
    EXPECT_EQ(Written(), (Tree{"T/", "T/a.png"}));
}

// Offsets in the local header: 14 the checksum, 30 + name the data.
INSTANTIATE_TEST_SUITE_P(Damage, DamageOverTheSameTest,
                         ::testing::Values(SameDamageCase{"checksum", 14},
                                           SameDamageCase{"data", 30 + 10 + 5}));

// Folder permissions are POSIX's; a read-only folder on Windows still takes new files.
#ifndef __WINDOWS__
mode_t ModeOf(const wxString& path)
{
    struct stat st
    {
    };
    stat(path.fn_str(), &st);
    return st.st_mode & 07777;
}

// The target folder is one the user may not add files to (mode 0555), though files
// in it may be writable: no file can be made beside a target there.
class LockedFolderTest : public FileReplacementTest
{
protected:
    // Extracts "Blue" of `pack` into "T" as a user that permissions apply to.
    std::optional<bool> ExtractIntoLockedFolder(const std::string& pack)
    {
        WriteBytes(m_dir / "pack.zip", pack);
        OpenToEveryone(m_dir.Path());
        chmod((m_dir / "T").fn_str(), 0555);
        const auto result = RunUnprivileged(
            [&] { return ExtractArchiveFolder(m_dir / "pack.zip", "Blue", m_dir / "T", false); });
        chmod((m_dir / "T").fn_str(), 0777);
        return result;
    }
};

class LockedStandingTest : public LockedFolderTest,
                           public ::testing::WithParamInterface<StandingCase>
{
};

TEST_P(LockedStandingTest, EndsWithTheEntrysContent)
{
    WriteBytes(m_dir / "T/a.png", GetParam().standing);
    chmod((m_dir / "T/a.png").fn_str(), 0666);

    const auto result =
        ExtractIntoLockedFolder(PackBuilder().File("Blue/a.png", GetParam().entry).Bytes());
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    EXPECT_TRUE(ReadBytes(m_dir / "T/a.png") == GetParam().entry);
    EXPECT_EQ(ModeOf(m_dir / "T/a.png"), 0666u);
    EXPECT_EQ(Written(), (Tree{"T/", "T/a.png"}));
}

INSTANTIATE_TEST_SUITE_P(Contents, LockedStandingTest, ::testing::ValuesIn(StandingCases()));

TEST_F(LockedFolderTest, ReplacesWritableFilesInPlace)
{
    WriteBytes(m_dir / "T/shorter.png", "old content, longer than the new one");
    WriteBytes(m_dir / "T/longer.png", "old");
    WriteBytes(m_dir / "T/same.png", "same");
    for (const char* name : {"shorter.png", "longer.png", "same.png"})
        chmod((m_dir / "T/" + name).fn_str(), 0666);
    const std::string longer(100000, 'L');

    const auto result = ExtractIntoLockedFolder(PackBuilder()
                                                    .File("Blue/shorter.png", "new")
                                                    .File("Blue/longer.png", longer)
                                                    .File("Blue/same.png", "same")
                                                    .Bytes());
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    EXPECT_EQ(ReadBytes(m_dir / "T/shorter.png"), "new");
    EXPECT_TRUE(ReadBytes(m_dir / "T/longer.png") == longer);
    EXPECT_EQ(ReadBytes(m_dir / "T/same.png"), "same");
    EXPECT_EQ(ModeOf(m_dir / "T/longer.png"), 0666u);
    EXPECT_EQ(Written(), (Tree{"T/", "T/shorter.png", "T/longer.png", "T/same.png"}));
}

// What cannot be done in place ends the walk with false and changes nothing.
struct LockedCase
{
    const char* label;
    std::function<void(const TempDir&)> standing; // what stands at T/a.png
    bool damaged;                                 // the data of Blue/a.png fails its checksum
    Tree written;                                 // besides the pack and "outside"
};

std::ostream& operator<<(std::ostream& os, const LockedCase& c)
{
    return os << c.label;
}

class LockedFolderFailureTest : public LockedFolderTest,
                                public ::testing::WithParamInterface<LockedCase>
{
};

const std::string kOld = "old content of a.png";
const std::string kNew = "new content of a.png";

TEST_P(LockedFolderFailureTest, ChangesNothing)
{
    WriteBytes(m_dir / "outside", kOld);
    chmod((m_dir / "outside").fn_str(), 0666);
    wxMkdir(m_dir / "T");
    GetParam().standing(m_dir);
    std::string pack = PackBuilder().Add(Stored("Blue/a.png", kNew)).File("Blue/b.png").Bytes();
    if (GetParam().damaged)
        pack[pack.find(kNew) + 5] ^= 0x20;

    const auto result = ExtractIntoLockedFolder(pack);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_EQ(ReadBytes(m_dir / "outside"), kOld);
    Tree expected = GetParam().written;
    expected.insert({"outside", "T/"});
    EXPECT_EQ(Written(), expected);
    if (expected.count("T/a.png") != 0)
    {
        EXPECT_EQ(ReadBytes(m_dir / "T/a.png"), kOld);
    }
}

void WritableFile(const TempDir& dir)
{
    WriteBytes(dir / "T/a.png", kOld);
    chmod((dir / "T/a.png").fn_str(), 0666);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, LockedFolderFailureTest,
    ::testing::Values(
        LockedCase{"a new file", [](const TempDir&) {}, false, {}},
        LockedCase{"a read-only file",
                   [](const TempDir& dir)
                   {
                       WriteBytes(dir / "T/a.png", kOld);
                       chmod((dir / "T/a.png").fn_str(), 0444);
                   },
                   false,
                   {"T/a.png"}},
        // A link cannot be replaced there, and it is never written through.
        LockedCase{"a link to a writable file",
                   [](const TempDir& dir) {
                       ASSERT_EQ(symlink((dir / "outside").fn_str(), (dir / "T/a.png").fn_str()), 0)
                           << errno;
                   },
                   false,
                   {"T/a.png"}},
        LockedCase{"a damaged entry over a writable file", WritableFile, true, {"T/a.png"}}));
#endif
} // namespace
