// One entry's data, read straight from the pack: what comes out of every honest form,
// and how damage ends it: a read error, with the reason logged as the toolkit's zip
// stream logs it.
#include "core/EntryDataStream.h"
#include "core/PackInputStream.h"
#include "core/ZipNameConv.h"
#include "tests/hostile/RawZip.h"
#include "tests/platform/RegistryFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/zipstrm.h>

#include <functional>
#include <memory>
#include <ostream>

namespace
{
// What one read of the last entry came to: whether it opened, the bytes it gave, the stream's last
// error after the final read, and every error the log captured meanwhile.
struct Outcome
{
    bool opened = false;
    std::string data;
    wxStreamError end = wxSTREAM_NO_ERROR;
    std::vector<wxString> errors;
};

// Opens the last entry of `archive` and reads it to its end, `piece` bytes at a time.
Outcome ReadLastEntry(const std::string& archive, size_t piece = 4096)
{
    TempDir dir;
    WriteBytes(dir / "pack.zip", archive);
    // Declared before the streams and held to the end, so anything logged while the directory is
    // walked, the entry is opened or its data is read ends up in errors.
    const LogCapture log;
    // Two streams over the same file: one is consumed by the zip stream's walk of the directory,
    // and the other is what EntryDataStream reads the entry's data from.
    PackInputStream directoryFile(dir / "pack.zip");
    PackInputStream dataFile(dir / "pack.zip");
    ZipNameConv names;
    wxZipInputStream directory(directoryFile, names);
    std::unique_ptr<wxZipEntry> last;
    // Each entry the walk returns replaces the one kept, so after the null return last holds the
    // final entry, or stays null for an archive with none.
    for (std::unique_ptr<wxZipEntry> entry(directory.GetNextEntry()); entry;
         entry.reset(directory.GetNextEntry()))
        last = std::move(entry);

    Outcome outcome;
    EntryDataStream stream;
    // The short-circuit keeps a null last from being dereferenced; with no entry the outcome stays
    // unopened and only the log is filled in.
    outcome.opened = last && stream.Open(dataFile, *last);
    if (outcome.opened)
    {
        std::vector<char> buffer(piece);
        // got starts at 1 only to enter the loop, and reading stops at the first read that gives
        // nothing: 3 bytes in pieces of 4096 take two reads, giving 3 and then 0.
        for (size_t got = 1; got != 0;)
        {
            got = stream.Read(buffer.data(), piece).LastRead();
            outcome.data.append(buffer.data(), got);
        }
        // Taken after that empty read: an honest entry leaves wxSTREAM_EOF here, a damaged one
        // wxSTREAM_READ_ERROR.
        outcome.end = stream.GetLastError();
    }
    outcome.errors = log.Errors();
    return outcome;
}

// Starts from a stored entry named "Blue/a.png" holding data; change may then alter any field, the
// name included.
RawEntry Entry(const std::string& data, const std::function<void(RawEntry&)>& change)
{
    RawEntry entry;
    entry.name = "Blue/a.png";
    entry.data = data;
    change(entry);
    return entry;
}

struct Form
{
    const char* label;
    std::function<void(RawEntry&)> apply;
};

std::ostream& operator<<(std::ostream& os, const Form& form)
{
    return os << form.label;
}

class HonestFormTest : public ::testing::TestWithParam<Form>
{
};

TEST_P(HonestFormTest, GivesTheEntrysBytesAndEndsCleanly)
{
    const std::string varied = Varied(200000);
    // Sizes of 0, 1, 200,000 and 400,000 bytes, each read in pieces of 1, 4096 and 1 MiB.
    for (const std::string& data : {std::string(), std::string("x"), varied, varied + varied})
    {
        for (size_t piece : {size_t(1), size_t(4096), size_t(1) << 20})
        {
            // Only the 400,000-byte data read one byte at a time is skipped, which leaves 11 reads
            // per form.
            if (piece == 1 && data.size() > varied.size())
                continue; // one byte at a time would only be slow
            SCOPED_TRACE(testing::Message() << data.size() << " bytes, pieces of " << piece);
            RawEntry entry = Entry(data, GetParam().apply);
            const Outcome outcome = ReadLastEntry(
                RawZip({Entry("first", [](RawEntry& e) { e.name = "first.png"; }), entry}), piece);
            ASSERT_TRUE(outcome.opened);
            EXPECT_EQ(outcome.data, data);
            EXPECT_EQ(outcome.end, wxSTREAM_EOF);
            EXPECT_TRUE(outcome.errors.empty());
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Forms, HonestFormTest, ::testing::Values(
    Form{"stored", [](RawEntry&) {}},
    Form{"deflated", [](RawEntry& e) { e.deflate = true; }},
    Form{"stored, sizes in ZIP64 fields", [](RawEntry& e) { e.zip64 = true; }},
    Form{"deflated, sizes in ZIP64 fields", [](RawEntry& e) { e.deflate = true; e.zip64 = true; }},
    Form{"stored, sums after the data", [](RawEntry& e) { e.sumsFollow = true; }},
    Form{"deflated, sums after the data", [](RawEntry& e) { e.deflate = true; e.sumsFollow = true; }}));
// clang-format on

struct Damage
{
    const char* label;
    std::string data;
    std::function<void(RawEntry&)> apply;
    const char* logged; // part of the one error logged
};

std::ostream& operator<<(std::ostream& os, const Damage& damage)
{
    return os << damage.label;
}

class DamageTest : public ::testing::TestWithParam<Damage>
{
};

TEST_P(DamageTest, EndsInAReadErrorThatSaysWhy)
{
    const Damage& damage = GetParam();
    const Outcome outcome = ReadLastEntry(RawZip({Entry(damage.data, damage.apply)}));
    ASSERT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.end, wxSTREAM_READ_ERROR);
    // Exactly one error is allowed, and it must contain the expected text; on failure the whole
    // message is printed.
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_NE(outcome.errors[0].find(damage.logged), wxString::npos) << outcome.errors[0];
}

// 100,000 equal bytes deflate to far fewer, so the deflated cases can declare lengths well short
// of the data or past it.
const std::string kCompressible(100000, 'z');

// clang-format off
INSTANTIATE_TEST_SUITE_P(Damage, DamageTest, ::testing::Values(
    Damage{"stored checksum", "new", [](RawEntry& e) { e.crc = 1; }, "a.png): bad crc"},
    Damage{"deflated checksum", kCompressible, [](RawEntry& e) { e.deflate = true; e.crc = 1; },
           "a.png): bad crc"},
    Damage{"stored length beyond the data", "new", [](RawEntry& e) { e.size = 4; },
           "a.png): bad length"},
    Damage{"deflated length short of the data", kCompressible,
           [](RawEntry& e) { e.deflate = true; e.size = 10; }, "a.png): bad length"},
    Damage{"deflated length beyond the data", kCompressible,
           [](RawEntry& e) { e.deflate = true; e.size = kCompressible.size() + 1; },
           "a.png): bad length"},
    Damage{"deflated data cut short", Varied(100000),
           [](RawEntry& e) { e.deflate = true; e.compressedSize = 50000; }, "unexpected EOF"},
    Damage{"data that is not deflated", std::string(64, '\xff'), [](RawEntry& e) { e.method = 8; },
           "Can't read from inflate stream"},
    Damage{"unsupported method", "new", [](RawEntry& e) { e.method = 12; },
           "unsupported Zip compression method"}));
// clang-format on

// However much the data would expand to, no more than one byte beyond the entry's
// length is produced.
TEST(EntryDataTest, DataBeyondTheLengthIsNeverProduced)
{
    RawEntry entry =
        Entry(std::string(50 * 1000 * 1000, 'z'), [](RawEntry& e) { e.deflate = true; });
    // 50,000,000 bytes of one letter deflate to little, but the declared length is only 10; the
    // bound of 11 leaves room for the single extra byte the comment allows.
    entry.size = 10;
    const Outcome outcome = ReadLastEntry(RawZip({entry}), size_t(1) << 20);
    EXPECT_EQ(outcome.end, wxSTREAM_READ_ERROR);
    EXPECT_LE(outcome.data.size(), 11u);
}

TEST(EntryDataTest, AnEntryWhoseLocalHeaderIsNotThereDoesNotOpen)
{
    std::string archive = RawZip({Entry("new", [](RawEntry&) {})});
    // The archive's first byte begins the only entry's local header, while the directory at the
    // end still lists it, so the walk finds the entry and only opening it fails.
    archive[0] = 'X';
    const Outcome outcome = ReadLastEntry(archive);
    EXPECT_FALSE(outcome.opened);
    EXPECT_EQ(outcome.errors, std::vector<wxString>{"bad zipfile offset to entry"});
}
} // namespace
