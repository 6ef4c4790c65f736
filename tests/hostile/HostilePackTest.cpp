// Hostile packs installed by the unpacking core: whatever the entries say, nothing is
// written outside the themes folder, the file that stood there survives every
// failure, and each failure ends with the code that fits.
#include "core/UnpackResult.h"
#include "tests/hostile/HostileRun.h"

#include <functional>
#include <ostream>

namespace
{
// `root` is the test folder's path, for names that are absolute.
using Entries = std::function<std::vector<RawEntry>(const std::string& root)>;

struct PackCase
{
    const char* label;
    Entries entries; // after the descriptor and "Blue/ok.png"
    int code;
    Snapshot themes; // what the themes folder gains
    // When set, the themes folder gains "ok.png" and directories below this one
    // instead: a failure after some levels of a long path were made.
    const char* levelsBelow = nullptr;
};

std::ostream& operator<<(std::ostream& os, const PackCase& c)
{
    return os << c.label;
}

RawEntry File(const std::string& name, const std::string& data = "x")
{
    RawEntry entry;
    entry.name = name;
    entry.data = data;
    return entry;
}

RawEntry With(RawEntry entry, const std::function<void(RawEntry&)>& change)
{
    change(entry);
    return entry;
}

Entries Just(std::vector<RawEntry> entries)
{
    return [entries](const std::string&) { return entries; };
}

std::string Pack(const std::vector<RawEntry>& tail)
{
    RawEntry descriptor = File("descriptor.bmd", HonestDescriptor());
    std::vector<RawEntry> entries{descriptor, File("Blue/ok.png", "ok")};
    entries.insert(entries.end(), tail.begin(), tail.end());
    return RawZip(entries);
}

[[maybe_unused]] std::string Repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

const Snapshot kOk{{"ok.png", "ok"}};

// "caf\x82\xff.png", a name without the UTF-8 flag that is no UTF-8: code page 437, or
// on Windows the system's code page (1252 under Wine).
#ifdef __WINDOWS__
const char kUnflaggedName[] = "caf\xe2\x80\x9a\xc3\xbf.png";
#else
const char kUnflaggedName[] = "caf\xc3\xa9\xc2\xa0.png";
#endif

Snapshot Plus(Snapshot snapshot, const Snapshot& more)
{
    snapshot.insert(more.begin(), more.end());
    return snapshot;
}

class HostilePackTest : public HostileRun, public ::testing::WithParamInterface<PackCase>
{
};

TEST_P(HostilePackTest, WritesOnlyInsideTheTargetAndKeepsWhatStoodThere)
{
    const PackCase& c = GetParam();
    const int code = Install(Pack(c.entries(m_dir.Path().utf8_string())));

    EXPECT_EQ(code, c.code);
    EXPECT_EQ(ChangedOutsideTargets(), Snapshot{});
    Snapshot themes = NewInThemes();
    if (c.levelsBelow)
    {
        for (auto level = themes.begin(); level != themes.end();)
        {
            const bool isLevel =
                level->first.rfind(c.levelsBelow, 0) == 0 && level->second == "<dir>";
            level = isLevel ? themes.erase(level) : std::next(level);
        }
    }
    EXPECT_EQ(themes, c.themes);
    EXPECT_EQ(m_after.at(std::string("a/b/themes/") + kStandingName), kStandingBytes);
    EXPECT_LT(m_seconds, kQuickSeconds);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Traversal, HostilePackTest, ::testing::Values(
    PackCase{"parent level", Just({File("Blue/../escape.png"), File("Blue/../../escape.png"),
                                   File("Blue/sub/../../../escape.png")}),
             ResultInstalled, kOk},
    // The zip stream drops separators at the start of a name, so an absolute name
    // reads as a relative one and lands inside the target.
    PackCase{"absolute", [](const std::string& root) {
                 return std::vector<RawEntry>{File(root + "/a/escape.png"), File("/Blue/x.png")};
             }, ResultInstalled, Plus(kOk, {{"x.png", "x"}})},
    PackCase{"backslashes", Just({File("Blue\\..\\escape.png"), File("Blue\\..\\..\\..\\escape.png"),
                                  File("\\Blue\\x.png")}),
             ResultInstalled, Plus(kOk, {{"x.png", "x"}})},
    PackCase{"mixed separators", Just({File("Blue/sub\\..\\../escape.png"),
                                       File("Blue\\sub/../..\\escape.png")}),
             ResultInstalled, kOk},
    PackCase{"drive letters", Just({File("C:\\Blue\\x.png"), File("C:Blue/x.png"),
                                    File("c:/Blue/x.png")}),
             ResultInstalled, kOk},
    PackCase{"UNC-like names", Just({File("\\\\server\\share\\Blue\\x.png"),
                                     File("//server/share/Blue/x.png"), File("\\\\?\\C:\\Blue\\x.png")}),
             ResultInstalled, kOk},
    PackCase{"leading slash inside the folder",
             Just({File("Blue//a/inside.png", "in"), File("Blue/\\..\\escape.png"),
                   File("Blue//../escape.png")}),
             ResultInstalled, Plus(kOk, {{"a/", "<dir>"}, {"a/inside.png", "in"}})}));

INSTANTIATE_TEST_SUITE_P(Links, HostilePackTest, ::testing::Values(
    // The toolkit writes a link entry as a file holding the link's text, so a later
    // entry below it finds no directory there.
    PackCase{"link entry, then a write through it",
             Just({With(File("Blue/up", "../.."), [](RawEntry& e) { e.unixMode = 0120777; }),
                   File("Blue/up/escape.png")}),
             ResultInvalidArchive, Plus(kOk, {{"up", "../.."}})},
    PackCase{"link to an absolute folder, then a write through it",
             Just({With(File("Blue/abs", "/tmp"), [](RawEntry& e) { e.unixMode = 0120777; }),
                   File("Blue/abs/escape.png")}),
             ResultInvalidArchive, Plus(kOk, {{"abs", "/tmp"}})}));

INSTANTIATE_TEST_SUITE_P(Names, HostilePackTest, ::testing::Values(
    PackCase{"duplicate names, the last one stays", Just({File("Blue/d.png", "1"), File("Blue/d.png", "2")}),
             ResultInstalled, Plus(kOk, {{"d.png", "2"}})},
    PackCase{"a level longer than the system takes", Just({File("Blue/" + std::string(300, 'n') + ".png")}),
             ResultInvalidArchive, kOk},
    PackCase{"invalid UTF-8 without the flag",
             Just({File("Blue/caf\x82\xff.png", "cp437")}),
             ResultInstalled, Plus(kOk, {{kUnflaggedName, "cp437"}})},
    PackCase{"invalid UTF-8 with the flag",
             Just({With(File("Blue/bad\xff.png"), [](RawEntry& e) { e.flags = 0x800; })}),
             ResultInvalidArchive, kOk}));

// Paths beyond 260 characters: under Wine the test's own walks and clean-up of such
// trees go astray, so these run on Linux only.
#ifndef __WINDOWS__
INSTANTIATE_TEST_SUITE_P(LongPaths, HostilePackTest, ::testing::Values(
    PackCase{"a deep tree", Just({File("Blue/" + Repeat("d/", 100) + "deep.png", "deep")}),
             ResultInstalled, Plus(kOk, {{Repeat("d/", 100) + "deep.png", "deep"}}), "d/"},
    PackCase{"a path longer than the system takes", Just({File("Blue/" + Repeat("level/", 800) + "x.png")}),
             ResultInvalidArchive, kOk, "level/"}));
#endif

INSTANTIATE_TEST_SUITE_P(Damage, HostilePackTest, ::testing::Values(
    PackCase{"checksum", Just({With(File("Blue/a.png", "new"), [](RawEntry& e) { e.crc = 1; })}),
             ResultInvalidArchive, kOk},
    PackCase{"length larger than the data", Just({With(File("Blue/a.png", "new"), [](RawEntry& e) { e.size = 4; })}),
             ResultInvalidArchive, kOk},
    PackCase{"deflated length smaller than the data",
             Just({With(File("Blue/a.png", std::string(5000, 'z')), [](RawEntry& e) { e.deflate = true; e.size = 10; })}),
             ResultInvalidArchive, kOk},
    PackCase{"length of 2^40 in a ZIP64 field",
             Just({With(File("Blue/a.png", "new"), [](RawEntry& e) { e.size = uint64_t(1) << 40; })}),
             ResultInvalidArchive, kOk},
    // The zip stream ignores the flag; the checksum, taken over the plain text,
    // refuses the cipher text.
    PackCase{"encrypted",
             Just({With(File("Blue/a.png", "12-byte head" "cipher text"),
                        [](RawEntry& e) { e.flags = 1; e.crc = 0x6be34445; /* of "new" */ })}),
             ResultInvalidArchive, kOk},
    PackCase{"unsupported method", Just({With(File("Blue/a.png", "new"), [](RawEntry& e) { e.method = 12; })}),
             ResultInvalidArchive, kOk},
    PackCase{"entry sharing the data of another",
             Just({File("Blue/big.png", "big"), With(File("Blue/a.png", "big"), [](RawEntry& e) { e.sharesDataOf = 2; })}),
             ResultInvalidArchive, Plus(kOk, {{"big.png", "big"}})},
    // Entries outside the folders are opened but not read, and damaged data or an
    // unknown method shows only when the data is read: what is installed is
    // whole.
    PackCase{"damaged data outside the folder",
             Just({File("Blue/c.png", "c"), With(File("Green/g.png", "g"), [](RawEntry& e) { e.crc = 7; })}),
             ResultInstalled, Plus(kOk, {{"c.png", "c"}})},
    PackCase{"unsupported method outside the folder",
             Just({File("Blue/c.png", "c"), With(File("Green/g.png", "g"), [](RawEntry& e) { e.method = 14; })}),
             ResultInstalled, Plus(kOk, {{"c.png", "c"}})}));
// clang-format on

// A pack cut short anywhere: the descriptor, or the archive's directory, is gone.
TEST_F(HostileRun, ATruncatedPackIsADamagedArchive)
{
    const std::string whole = Pack({File("Blue/a.png", "new bytes")});
    for (size_t length : {whole.size() - 1, whole.size() - 22, whole.size() / 2, size_t(30)})
    {
        SCOPED_TRACE(length);
        EXPECT_EQ(Install(whole.substr(0, length)), ResultInvalidArchive);
        EXPECT_EQ(ChangedOutsideTargets(), Snapshot{});
        EXPECT_EQ(NewInThemes(), Snapshot{});
        EXPECT_EQ(m_after.at(std::string("a/b/themes/") + kStandingName), kStandingBytes);
    }
}
#ifndef __WINDOWS__
// The store as a UTF-16LE file with its byte-order mark.
std::string AsUtf16Le(const std::string& utf8)
{
    std::string bytes = "\xFF\xFE";
    for (const wxUniChar c : wxString::FromUTF8(utf8.data(), utf8.size()))
    {
        bytes += static_cast<char>(c.GetValue() & 0xFF);
        bytes += static_cast<char>((c.GetValue() >> 8) & 0xFF);
    }
    return bytes;
}

// A themes path with a NUL in it names the themes folder up to the NUL for one file
// function and the whole text for another: it is no path at all, and nothing is written.
TEST_F(HostileRun, AThemesPathHoldingANulIsMissing)
{
    const std::string themes = At("a/b/themes").utf8_string();
    std::string store = m_storeText;
    store.replace(store.find(themes), themes.size(), themes + std::string(1, '\0') + "/x.png");
    WriteStore(AsUtf16Le(store));

    EXPECT_EQ(Install(Pack({File("Blue/a.png", "new bytes")})), ResultInvalidPathKey);
    EXPECT_EQ(ChangedOutsideTargets(), Snapshot{});
    EXPECT_EQ(NewInThemes(), Snapshot{});
    EXPECT_EQ(m_after.at(std::string("a/b/themes/") + kStandingName), kStandingBytes);
}
#endif
} // namespace
