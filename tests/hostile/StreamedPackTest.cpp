// Packs written by tools that cannot seek back (Go's zip writer, Python's zipfile on a
// pipe, packaging tools that stream): each entry's checksum and sizes follow its
// data, and only the central directory holds them before the data is read.
#include "core/UnpackResult.h"
#include "tests/hostile/HostileRun.h"

#include <functional>
#include <ostream>

namespace
{
struct StreamedForm
{
    const char* label;
    std::function<void(RawEntry&)> apply;
};

std::ostream& operator<<(std::ostream& os, const StreamedForm& form)
{
    return os << form.label;
}

const StreamedForm kForms[] = {
    {"stored", [](RawEntry& e) { e.sumsFollow = true; }},
    {"deflated",
     [](RawEntry& e)
     {
         e.sumsFollow = true;
         e.deflate = true;
     }},
    // The local header's sizes say "in the ZIP64 field", and that field holds zeros.
    {"deflated with a ZIP64 local header",
     [](RawEntry& e)
     {
         e.sumsFollow = true;
         e.deflate = true;
         e.localZip64 = true;
         e.localSizeFields = 0xFFFFFFFF;
     }},
    // As Python's zipfile writes with force_zip64: zero sizes in both places and a
    // descriptor with 64-bit sizes.
    {"stored with a ZIP64 local header and zero sizes",
     [](RawEntry& e)
     {
         e.sumsFollow = true;
         e.localZip64 = true;
     }},
};

RawEntry Entry(const std::string& name, const std::string& data)
{
    RawEntry entry;
    entry.name = name;
    entry.data = data;
    return entry;
}

const std::string kBig = Varied(70000);

std::vector<RawEntry> StreamedPack(const StreamedForm& form)
{
    std::vector<RawEntry> entries{Entry("descriptor.bmd", HonestDescriptor()),
                                  Entry("Blue/one.png", "new one"), Entry("Blue/sub/big.png", kBig),
                                  Entry("Blue/empty.png", ""), Entry("Green/g.png", "green")};
    for (RawEntry& entry : entries)
        form.apply(entry);
    return entries;
}

class StreamedPackTest : public HostileRun, public ::testing::WithParamInterface<StreamedForm>
{
};

// What the themes folder gains, with the long file's content named, not shown.
Snapshot Named(Snapshot themes)
{
    for (auto& [path, content] : themes)
    {
        if (content == kBig)
            content = "<the long data>";
    }
    return themes;
}

TEST_P(StreamedPackTest, InstallsLikeAnyOtherPack)
{
    EXPECT_EQ(Install(RawZip(StreamedPack(GetParam()))), ResultInstalled);
    EXPECT_EQ(Named(NewInThemes()), (Snapshot{{"one.png", "new one"},
                                              {"sub/", "<dir>"},
                                              {"sub/big.png", "<the long data>"},
                                              {"empty.png", ""}}));
    EXPECT_EQ(ChangedOutsideTargets(), Snapshot{});
}

// The checksum and the lengths are checked as for every other entry, the
// descriptor's included; damage ends the run before anything of it is written.
TEST_P(StreamedPackTest, RefusesAnEntryThatFailsItsChecks)
{
    struct Damage
    {
        const char* label;
        size_t entry;
        std::function<void(RawEntry&)> change;
    };
    const Damage damages[] = {
        {"checksum of a folder file", 1, [](RawEntry& e) { e.crc = 0x12345678; }},
        {"checksum of the descriptor", 0, [](RawEntry& e) { e.crc = 0x12345678; }},
        {"length above the data", 2, [](RawEntry& e) { e.size = kBig.size() + 1; }},
        {"length below the data", 2, [](RawEntry& e) { e.size = kBig.size() - 1; }},
        {"length of the descriptor", 0, [](RawEntry& e) { e.size = 3; }},
        {"compressed length below the data", 2,
         [](RawEntry& e) { e.compressedSize = e.deflate ? 1000 : kBig.size() - 1; }},
    };
    for (const Damage& damage : damages)
    {
        SCOPED_TRACE(damage.label);
        std::vector<RawEntry> entries = StreamedPack(GetParam());
        damage.change(entries[damage.entry]);
        // The stored length must match the data it stands for.
        if (!entries[damage.entry].deflate && entries[damage.entry].size)
            entries[damage.entry].compressedSize = entries[damage.entry].size;

        EXPECT_EQ(Install(RawZip(entries)), ResultInvalidArchive);
        EXPECT_EQ(NewInThemes().count(damage.entry == 1 ? "one.png" : "sub/big.png"), 0u);
        EXPECT_EQ(ChangedOutsideTargets(), Snapshot{});
        EXPECT_EQ(m_after.at(std::string("a/b/themes/") + kStandingName), kStandingBytes);
    }
}

// Only some entries written so, as when a tool adds files to a pack that another
// wrote; the run reads the pack once for both folders.
TEST_P(StreamedPackTest, MixesWithOtherEntriesAcrossFolders)
{
    std::string descriptor = HonestDescriptor();
    descriptor.insert(descriptor.find("</pack>"), "<theme><name>Green</name><prefix>P</prefix>"
                                                  "<theme_folder>Green</theme_folder></theme>");
    RawEntry streamed = Entry("Green/streamed.png", kBig);
    GetParam().apply(streamed);
    EXPECT_EQ(Install(RawZip({Entry("descriptor.bmd", descriptor), Entry("Blue/one.png", "one"),
                              streamed, Entry("Green/plain.png", "plain")})),
              ResultInstalled);
    EXPECT_EQ(Named(NewInThemes()), (Snapshot{{"one.png", "one"},
                                              {"streamed.png", "<the long data>"},
                                              {"plain.png", "plain"}}));
}

INSTANTIATE_TEST_SUITE_P(Forms, StreamedPackTest, ::testing::ValuesIn(kForms));

// A byte of a stored entry's data changed on the way: its sizes still add up, only
// the checksum tells.
TEST_F(HostileRun, RefusesADamagedStoredEntryWhoseSumsFollowItsData)
{
    for (size_t damaged : {size_t(0), size_t(2)})
    {
        SCOPED_TRACE(damaged);
        std::vector<RawEntry> entries = StreamedPack(kForms[0]);
        std::string pack = RawZip(entries);
        const std::string& data = entries[damaged].data;
        pack[pack.find(data) + data.size() / 2] ^= 0x01;

        EXPECT_EQ(Install(pack), ResultInvalidArchive);
        EXPECT_EQ(NewInThemes().count("sub/big.png"), 0u);
        EXPECT_EQ(m_after.at(std::string("a/b/themes/") + kStandingName), kStandingBytes);
    }
}
} // namespace
