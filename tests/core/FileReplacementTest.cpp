#include "core/FolderExtraction.h"

#include "tests/core/DiskSupport.h"
#include "tests/support/PackBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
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
