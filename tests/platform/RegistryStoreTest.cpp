/*
 * Tests the registry layer, RegistryKey's Exists and QueryValue, against store texts in regedit's
 * format that ScopedStore writes to the file named by BMUNPACK_REGISTRY. Helpers build the bytes
 * of a store: Utf16Le re-encodes UTF-8 text after a byte-order mark, Hex2 renders an expandable
 * value as a hex(2) entry, and Lines joins lines with CRLF. Parameterized suites cover value
 * kinds, encodings, deleted keys, case and root spellings, expansion of environment references,
 * and the shell-folders key. Plain tests check that damaged lines are skipped and reported by
 * number, that a failed store gives one error, and where the store file is looked for. Each test
 * makes its LogCapture after the store is written, so it keeps what the reads log.
 */
#include "platform/Registry.h"
#include "tests/platform/RegistryFixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <wx/filefn.h>
#include <wx/stdpaths.h>

namespace
{
// The key whose "Personal" value the layer fills with the Documents folder when a store does not
// decide it, as ShellFoldersTest checks.
const char kShellFolders[] =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// What a read gives: `value` when `read`, else the text that `out` held before.
struct Reading
{
    // exists comes from Exists and read from QueryValue's result, both asked of the same key
    // object.
    bool exists;
    bool read;
    wxString value;
};

// raw is passed through to QueryValue; ExpansionTest shows that true leaves %NAME% references as
// stored.
Reading Read(const wxString& key, const wxString& name, bool raw = false)
{
    const RegistryKey registryKey(key);
    // A marker that a failed read must leave in place, so that a failure can be told apart from a
    // read of an empty value.
    wxString out = "untouched";
    const bool exists = registryKey.Exists();
    const bool read = registryKey.QueryValue(name, out, raw);
    return {exists, read, out};
}

// Writes one 16-bit unit low byte first, so 0xE8 gives E8 00; callers pass units below 0x10000
// only.
void AppendUtf16Le(std::string& bytes, unsigned unit)
{
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
}

// `utf8` as regedit writes a store: UTF-16LE after a byte-order mark.
std::string Utf16Le(const std::string& utf8)
{
    // FF FE is the byte-order mark that tells a reader the text is UTF-16LE.
    std::string bytes = "\xFF\xFE";
    for (const wxUniChar c : wxString::FromUTF8(utf8))
    {
        const unsigned code = c.GetValue();
        // Code points up to 0xFFFF are one unit; the rest become a surrogate pair, so U+10000
        // gives D800 then DC00.
        if (code < 0x10000)
        {
            AppendUtf16Le(bytes, code);
            continue;
        }
        AppendUtf16Le(bytes, 0xD800 + ((code - 0x10000) >> 10));
        AppendUtf16Le(bytes, 0xDC00 + ((code - 0x10000) & 0x3FF));
    }
    return bytes;
}

// An expandable value as regedit writes it: hex(2) with the UTF-16LE bytes and a final NUL.
std::string Hex2(const std::string& utf8)
{
    // The mark is dropped and two zero bytes add the final NUL, so "C:" gives 43 00 3A 00 00 00
    // and the line "hex(2):43,00,3a,00,00,00".
    const std::string bytes = Utf16Le(utf8).substr(2) + std::string(2, '\0');
    std::string hex = "hex(2):";
    for (size_t i = 0; i < bytes.size(); ++i)
        hex += wxString::Format(i == 0 ? "%02x" : ",%02x", static_cast<unsigned char>(bytes[i]))
                   .ToStdString();
    return hex;
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// ---------------------------------------------------------------------------------------------
// Store texts, each read through the layer's operations.

struct StoreCase
{
    // title is what operator<< prints, so gtest names a failing case by it rather than by its
    // bytes.
    const char* title;
    std::string content;
    const char* key;
    const char* name;
    bool exists;
    // A nullptr value means QueryValue must fail and leave "untouched" in its output.
    const char* value; // UTF-8; nullptr when the value is not read
};

std::ostream& operator<<(std::ostream& os, const StoreCase& c)
{
    return os << c.title;
}

const char kKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Test";

std::vector<StoreCase> StoreCases()
{
    const std::string open = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\r\n";
    // A deleted key also removes the keys below it, and reopening it starts with no values; a key
    // exists through a key below it even without a line of its own. Continuation lines end in a
    // backslash and join the next, so 43,00,3a,00,5c,00,54,00,68,00,65,00,00,00 reads "C:\The".
    // dword:0000000a reads "10"; a multi-string reads up to its first NUL; binary bytes read as
    // UTF-16LE. A store with just the header still has its roots, while an empty file has nothing.
    return {
        {"string", StoreText(open + R"("Path"="C:\\Lumivane\\Themes")"), kKey, "Path", true,
         R"(C:\Lumivane\Themes)"},
        {"quote escapes", StoreText(open + R"("Say"="a \"b\" c")"), kKey, "Say", true,
         R"(a "b" c)"},
        {"default value", StoreText(open + R"(@="main")"), kKey, "", true, "main"},
        {"quoted name with escapes", StoreText(open + R"("a\"b\\c"="v")"), kKey, R"(a"b\c)", true,
         "v"},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + StoreText(open + "\"Name\"=\"Th\xC3\xA8mes\""), kKey,
         "Name", true, "Th\xC3\xA8mes"},
        {"UTF-8 with LF line ends",
         "Windows Registry Editor Version "
         "5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\n\"A\"=\"b\"\n",
         kKey, "A", true, "b"},
        {"UTF-16LE with mark",
         Utf16Le(StoreText(open + "\"Name\"=\"Th\xC3\xA8mes \xF0\x9F\x8E\xA8\"")), kKey, "Name",
         true, "Th\xC3\xA8mes \xF0\x9F\x8E\xA8"},
        {"UTF-16LE expandable value",
         Utf16Le(StoreText(open + "\"Name\"=" + Hex2("C:\\Th\xC3\xA8mes"))), kKey, "Name", true,
         "C:\\Th\xC3\xA8mes"},
        {"REGEDIT4", "REGEDIT4\r\n\r\n" + open + "\"A\"=\"b\"\r\n", kKey, "A", true, "b"},
        {"expandable value over continuation lines",
         StoreText(open +
                   "\"Path\"=hex(2):43,00,3a,00,5c,00,\\\r\n  54,00,68,00,\\\r\n  65,00,00,00"),
         kKey, "Path", true, "C:\\The"},
        {"dword", StoreText(open + "\"N\"=dword:0000000a"), kKey, "N", true, "10"},
        {"largest dword", StoreText(open + "\"N\"=dword:ffffffff"), kKey, "N", true, "4294967295"},
        {"multi-string up to its first NUL",
         StoreText(open + "\"M\"=hex(7):61,00,00,00,62,00,00,00,00,00"), kKey, "M", true, "a"},
        {"binary as UTF-16LE", StoreText(open + "\"B\"=hex:41,00,42,00"), kKey, "B", true, "AB"},
        {"expandable of length zero", StoreText(open + "\"E\"=hex(2):"), kKey, "E", true, ""},
        {"string of length zero", StoreText(open + R"("E"="")"), kKey, "E", true, ""},
        {"deleted value", StoreText(open + "\"A\"=\"x\"\r\n\"A\"=-"), kKey, "A", true, nullptr},
        {"later value wins", StoreText(open + "\"A\"=\"x\"\r\n\"A\"=\"y\""), kKey, "A", true, "y"},
        {"key opened twice keeps both values",
         StoreText(open + "\"A\"=\"x\"\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n" + open +
                   "\"B\"=\"y\""),
         kKey, "A", true, "x"},
        {"deleted key", StoreText(open + "\"A\"=\"x\"\r\n[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]"),
         kKey, "A", false, nullptr},
        {"key below a deleted key",
         StoreText("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test\\Sub]\r\n\"A\"=\"x\"\r\n"
                   "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]"),
         "HKEY_LOCAL_MACHINE\\SOFTWARE\\Test\\Sub", "A", false, nullptr},
        {"deleted key opened again",
         StoreText(open + "\"A\"=\"x\"\r\n[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\r\n" + open +
                   "\"B\"=\"y\""),
         kKey, "A", true, nullptr},
        {"keys and names without regard to case",
         StoreText("[hkey_local_machine\\software\\MixedCase]\r\n\"NaMe\"=\"v\""),
         "HKEY_LOCAL_MACHINE\\SOFTWARE\\MIXEDCASE", "name", true, "v"},
        {"short root in the store", StoreText("[HKLM\\SOFTWARE\\Test]\r\n\"A\"=\"b\""), kKey, "A",
         true, "b"},
        {"short root in the key", StoreText(open + "\"A\"=\"b\""), "hklm\\SOFTWARE\\Test", "A",
         true, "b"},
        {"current user root", StoreText("[HKEY_CURRENT_USER\\Software\\Test]\r\n\"A\"=\"b\""),
         "HKCU\\Software\\Test", "A", true, "b"},
        {"key that exists through a key below it",
         StoreText("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test\\Child]"), kKey, "A", true, nullptr},
        {"key whose name only begins the same",
         StoreText("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test2]\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test "
                   "Two\\Sub]"),
         kKey, "A", false, nullptr},
        {"other root", StoreText("[HKEY_CURRENT_USER\\SOFTWARE\\Test]\r\n\"A\"=\"b\""), kKey, "A",
         false, nullptr},
        {"trailing backslash in the store",
         StoreText("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test\\]\r\n\"A\"=\"b\""), kKey, "A", true, "b"},
        {"trailing backslash in the key", StoreText(open + "\"A\"=\"b\""),
         "HKEY_LOCAL_MACHINE\\SOFTWARE\\Test\\", "A", true, "b"},
        {"comments and blank lines",
         StoreText("; a comment\r\n\r\n   \r\n" + open + "; \"A\"=\"not this\"\r\n\"A\"=\"b\""),
         kKey, "A", true, "b"},
        {"root alone", StoreText(""), "HKEY_LOCAL_MACHINE", "A", true, nullptr},
        {"empty store", "", kKey, "A", false, nullptr},
    };
}

// Empty: TEST_P needs a fixture type to hang the parameter on.
class StoreTextTest : public ::testing::TestWithParam<StoreCase>
{
};

INSTANTIATE_TEST_SUITE_P(Registry, StoreTextTest, ::testing::ValuesIn(StoreCases()));

// Each case writes its own store, and ScopedStore's destructor takes it away, so no case sees
// another's keys.
TEST_P(StoreTextTest, ReadsAsWindowsWould)
{
    const StoreCase& c = GetParam();
    const ScopedStore store(c.content);

    const Reading reading = Read(c.key, c.name);

    EXPECT_EQ(reading.exists, c.exists);
    EXPECT_EQ(reading.read, c.value != nullptr);
    // On a failed read the output must still hold the marker, which shows that QueryValue writes
    // nothing when it fails.
    EXPECT_EQ(reading.value, c.value ? wxString::FromUTF8(c.value) : wxString("untouched"));
}

// ---------------------------------------------------------------------------------------------
// Damaged stores.

struct DamagedStore
{
    std::string content;
    std::vector<size_t> damagedLines;
};

// The errors that name the store, leaving out those of keys and values that were not found.
std::vector<wxString> StoreErrors(const LogCapture& log, const wxString& storePath)
{
    // Messages about keys or values that were not found name the key, not the store, so matching
    // the quoted path leaves them out.
    std::vector<wxString> errors;
    for (const wxString& error : log.Errors())
        if (error.Contains("'" + storePath + "'"))
            errors.push_back(error);
    return errors;
}

void ExpectDamagedLines(const LogCapture& log, const wxString& storePath,
                        const std::vector<size_t>& lines)
{
    const std::vector<wxString> errors = StoreErrors(log, storePath);
    // ASSERT stops the test here, so the loop below never indexes past the errors found.
    ASSERT_EQ(errors.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
    {
        // The errors must come in line order, each beginning with the line number and the quoted
        // store path.
        const wxString expected =
            wxString::Format("Line %zu of the registry store '%s'", lines[i], storePath);
        EXPECT_TRUE(errors[i].StartsWith(expected)) << errors[i] << "\nexpected: " << expected;
    }
}

TEST(RegistryStore, SkipsEachDamagedLineAndReportsItsNumber)
{
    const ScopedStore store(Lines({
        "Windows Registry Editor Version 5.00",     // 1
        "\"Orphan\"=\"before any key\"",            // 2 damaged: no key yet
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Damaged]",  // 3
        "\"Good1\"=\"one\"",                        // 4
        "\"Open\"=\"no closing quote",              // 5 damaged
        "\"Escape\"=\"bad \\q escape\"",            // 6 damaged
        "just some words",                          // 7 damaged
        "\"Number\"=dword:123456789",               // 8 damaged: nine digits
        "\"Bytes\"=hex(2):4g,00",                   // 9 damaged
        "[HKEY_CLASSES_ROOT\\Other]",               // 10 damaged: a root the store does not hold
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Unclosed",  // 11 damaged
        "\"Good2\"=\"two\"",                        // 12
        "\"Trailing\"=\"x\" extra",                 // 13 damaged
        "\"NoValue\"",                              // 14 damaged
        "\"Invalid\"=\"\xFF\xFE\"",                 // 15 damaged: not UTF-8
        "\"Bytes\"=hex(2):41,,00",                  // 16 damaged
        "\"Kind\"=hex(zz):41,00",                   // 17 damaged
        "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Removed]", // 18
        "\"AfterDelete\"=\"x\"",                    // 19 damaged: no key open
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Damaged]",  // 20
        "\"Good3\"=hex(2):41,00,\\",                // 21
        "  42,00,00,00",                            // 22
        "[]",                                       // 23 damaged
        "\"Cut\"=hex(2):41,00,\\",                  // 24 damaged: continues past the end
    }));
    // Made after the store is written; the store is read by the queries below, so its errors land
    // here.
    LogCapture log;

    const RegistryKey key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Damaged");
    wxString good1, good2, good3;
    EXPECT_TRUE(key.QueryValue("Good1", good1));
    EXPECT_TRUE(key.QueryValue("Good2", good2));
    EXPECT_TRUE(key.QueryValue("Good3", good3));

    EXPECT_EQ(good1, "one");
    EXPECT_EQ(good2, "two");
    EXPECT_EQ(good3, "AB");
    // Sixteen lines are damaged; everything between them must still be read, as Good1, Good2 and
    // Good3 show.
    ExpectDamagedLines(log, store.Path(),
                       {2, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 19, 23, 24});
}

TEST(RegistryStore, SkipsLinesThatAreNotValidUtf16)
{
    std::string content =
        Utf16Le(StoreText("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\r\n\"A\"=\"b\"\r\n"));
    content += std::string("\x00\xD8\r\0\n\0", 6); // line 5: a lone leading surrogate
    content += Utf16Le("\"C\"=\"d\"\r\n").substr(2);
    // One byte cannot make a whole 16-bit unit, so the last line, 7, is damaged.
    content += "\x41"; // line 7: an odd byte at the end
    const ScopedStore store(content);
    LogCapture log;

    const Reading a = Read(kKey, "A");
    const Reading c = Read(kKey, "C");

    EXPECT_EQ(a.value, "b");
    EXPECT_EQ(c.value, "d");
    ExpectDamagedLines(log, store.Path(), {5, 7});
}

// A NUL inside a quoted text damages its line, in the name as in the value, while hex texts
// end at their first NUL as Windows reads them.
TEST(RegistryStore, ANulInAQuotedTextDamagesItsLine)
{
    const std::string nul(1, '\0');
    const std::string body = Lines({
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]",    // 3
        "\"ThemesPath\"=\"C:/T" + nul + "hemes\"", // 4 damaged
        "\"Na" + nul + "me\"=\"v\"",               // 5 damaged
        "\"Tail\"=\"v" + nul + "\"",               // 6 damaged
        "\"Hex\"=" + Hex2("C:/T" + nul + "hemes"), // 7
        "\"Good\"=\"C:/Themes\"",                  // 8
    });
    // The same body is tried as UTF-16LE and as UTF-8; the streamed flag shows which one failed.
    for (const bool utf16 : {true, false})
    {
        const ScopedStore store(utf16 ? Utf16Le(StoreText(body)) : StoreText(body));
        LogCapture log;

        EXPECT_FALSE(Read("HKEY_LOCAL_MACHINE\\SOFTWARE\\Test", "ThemesPath").read) << utf16;
        EXPECT_FALSE(Read("HKEY_LOCAL_MACHINE\\SOFTWARE\\Test", "Tail").read) << utf16;
        // The hex value ends at its first NUL, so only "C:/T" is read.
        EXPECT_EQ(Read("HKEY_LOCAL_MACHINE\\SOFTWARE\\Test", "Hex").value, "C:/T") << utf16;
        EXPECT_EQ(Read("HKEY_LOCAL_MACHINE\\SOFTWARE\\Test", "Good").value, "C:/Themes") << utf16;
        ExpectDamagedLines(log, store.Path(), {4, 5, 6});
    }
}

TEST(RegistryStore, ReportsEachProblemOnceWhileTheStoreIsUnchanged)
{
    const ScopedStore store(StoreText("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\r\nnot a value\r\n"));
    LogCapture log;

    Read(kKey, "A");
    Read(kKey, "B");
    EXPECT_TRUE(RegistryKey(kKey).Exists());

    ExpectDamagedLines(log, store.Path(), {4});
}

TEST(RegistryStore, SeesAStoreRewrittenBetweenCalls)
{
    const ScopedStore store(StoreText("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\r\n\"A\"=\"first\""));
    const Reading first = Read(kKey, "A");

    // The same file is rewritten, so the layer must follow the file's changes rather than keep its
    // first reading.
    store.Write(StoreText("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\r\n\"A\"=\"second\""));
    const Reading second = Read(kKey, "A");

    EXPECT_EQ(first.value, "first");
    EXPECT_EQ(second.value, "second");
}

TEST(RegistryStore, FileWithoutHeaderIsAnEmptyRegistryWithOneError)
{
    // Without the header line the whole file is refused, so even its well-formed key is not there.
    const ScopedStore store("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\r\n\"A\"=\"b\"\r\n");
    LogCapture log;

    const Reading reading = Read(kKey, "A");

    EXPECT_FALSE(reading.exists);
    const std::vector<wxString> errors = StoreErrors(log, store.Path());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].Contains("'" + store.Path() + "' is not a registry store")) << errors[0];
}

TEST(RegistryStore, UnreadableStoreIsAnEmptyRegistryWithOneError)
{
    const ScopedStore store;
    // A folder at the store's path makes reading it fail, which is an error unlike a missing file.
    ASSERT_TRUE(wxMkdir(store.Path())); // a folder where the file should be
    LogCapture log;

    const Reading reading = Read(kKey, "A");
    // Even with the store unreadable, the shell-folders key is still there.
    EXPECT_TRUE(RegistryKey(kShellFolders).Exists());

    EXPECT_FALSE(reading.exists);
    const std::vector<wxString> errors = StoreErrors(log, store.Path());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Can't read the registry store '" + store.Path() + "'.");
}

TEST(RegistryStore, MissingStoreIsAnEmptyRegistryWithoutError)
{
    // Made without content, it writes nothing, so the path names no file.
    const ScopedStore store; // names a file that is not there
    LogCapture log;

    EXPECT_FALSE(RegistryKey(kKey).Exists());
    EXPECT_TRUE(RegistryKey(kShellFolders).Exists());
    EXPECT_TRUE(log.Errors().empty());
}

TEST(RegistryStore, OversizedStoreIsRefusedWithOneError)
{
    const std::string body = StoreText("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\r\n\"A\"=\"b\"\r\n");
    // 64 MiB of ';' comment characters push the file past the size the layer accepts; the whole
    // store is refused, so the key in the body is not seen.
    const ScopedStore store(body + std::string(64 * 1024 * 1024, ';'));
    LogCapture log;

    EXPECT_FALSE(RegistryKey(kKey).Exists());
    EXPECT_EQ(StoreErrors(log, store.Path()).size(), 1u);
}

TEST(RegistryStore, LargeAndDeepStoresAreReadQuickly)
{
    // The test sets no timer: a slow parser shows only as a slow run. 50000 keys are made and then
    // removed by one deletion of their parent.
    std::string body;
    for (int i = 0; i < 50000; ++i)
        body += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Many\\Key" + std::to_string(i) + "]\r\n\"A\"=\"" +
                std::to_string(i) + "\"\r\n";
    body += "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Many]\r\n";
    // A key line of 500000 backslashes after the root; it is not reported, since only one error is
    // expected below.
    body += "[HKEY_LOCAL_MACHINE" + std::string(500000, '\\') + "]\r\n";
    body += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\r\n";
    // Commas with no bytes between them: the one damaged line.
    body += "\"Long\"=hex(2):" + std::string(200000, ',') + "\r\n"; // one damaged line
    body += "\"Deep\"=\"" + std::string(1000000, 'x') + "\"\r\n";
    body += "\"Wide\"=hex(2):";
    // 20000 continuation lines, each adding 41,00, so the value reads as 20000 'A's once 00,00
    // ends it.
    for (int i = 0; i < 20000; ++i)
        body += "41,00,\\\r\n  ";
    body += "00,00\r\n";
    const ScopedStore store(StoreText(body));
    LogCapture log;

    const Reading many = Read("HKEY_LOCAL_MACHINE\\SOFTWARE\\Many\\Key7", "A");
    const Reading deep = Read(kKey, "Deep");
    const Reading wide = Read(kKey, "Wide");

    // Key7 is gone because the deletion of Many removed all 50000 keys below it.
    EXPECT_FALSE(many.exists);
    EXPECT_EQ(deep.value.length(), 1000000u);
    EXPECT_EQ(wide.value, wxString(20000, 'A'));
    EXPECT_EQ(StoreErrors(log, store.Path()).size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Values read, and what a failed read reports.

TEST(RegistryStore, MissingKeyReportsTheOpenThenTheReadAsWindowsDoes)
{
    // Only the header, so the roots exist but Missing does not.
    const ScopedStore store(StoreText(""));
    // The trailing backslash is trimmed and the root shortened to HKLM in the messages below.
    const RegistryKey key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Missing\\");
    wxString out = "kept";
    LogCapture log;

    EXPECT_FALSE(key.Exists());
    EXPECT_TRUE(log.Messages().empty()) << "Exists reports nothing";
    // A read from a missing key logs twice: the open fails, then the read, each with error 2,
    // Windows' code for a name not found.
    EXPECT_FALSE(key.QueryValue("Name", out));

    EXPECT_EQ(out, "kept");
    const std::vector<wxString> errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors[0].StartsWith("Can't open registry key 'HKLM\\SOFTWARE\\Missing' (error 2"))
        << errors[0];
    EXPECT_TRUE(
        errors[1].StartsWith("Can't read value of 'HKLM\\SOFTWARE\\Missing\\Name' (error 2"))
        << errors[1];
}

TEST(RegistryStore, MissingValueReportsTheRead)
{
    const ScopedStore store(StoreText("[HKEY_CURRENT_USER\\Software\\Test]\r\n\"Other\"=\"x\""));
    const RegistryKey key("HKEY_CURRENT_USER\\Software\\Test");
    wxString named = "kept";
    wxString unnamed = "kept";
    LogCapture log;

    EXPECT_FALSE(key.QueryValue("Name", named));
    // An empty name reads the key's default value; its message names the key alone, with no
    // trailing backslash.
    EXPECT_FALSE(key.QueryValue("", unnamed));

    EXPECT_EQ(named, "kept");
    EXPECT_EQ(unnamed, "kept");
    const std::vector<wxString> errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors[0].StartsWith("Can't read value of 'HKCU\\Software\\Test\\Name' (error 2"))
        << errors[0];
    EXPECT_TRUE(errors[1].StartsWith("Can't read value of 'HKCU\\Software\\Test' (error 2"))
        << errors[1];
}

struct ExpansionCase
{
    const char* stored;
    const char* expanded;
};

// Prints the stored text in quotes, so gtest names each case by it.
std::ostream& operator<<(std::ostream& os, const ExpansionCase& c)
{
    return os << '"' << c.stored << '"';
}

class ExpansionTest : public ::testing::TestWithParam<ExpansionCase>
{
};

// In the fourth case the first name is unknown, so "%BMUNPACK_UNSET" is kept and its closing '%'
// opens "%BMUNPACK_SET%", which becomes "/opt/lv". "%%" is an empty name and stays as written.
INSTANTIATE_TEST_SUITE_P(
    Registry, ExpansionTest,
    ::testing::Values(ExpansionCase{"%BMUNPACK_SET%\\Themes", "/opt/lv\\Themes"},
                      ExpansionCase{"%BMUNPACK_SET%%BMUNPACK_SET%", "/opt/lv/opt/lv"},
                      ExpansionCase{"%BMUNPACK_UNSET%\\Themes", "%BMUNPACK_UNSET%\\Themes"},
                      // As Windows does, the closing '%' of an unknown name may open the next one.
                      ExpansionCase{"%BMUNPACK_UNSET%BMUNPACK_SET%", "%BMUNPACK_UNSET/opt/lv"},
                      ExpansionCase{"100%", "100%"}, ExpansionCase{"%%", "%%"},
                      ExpansionCase{"no references", "no references"}));

TEST_P(ExpansionTest, ReplacesSetVariablesOnly)
{
    // Both variables are set or unset for this test only; ScopedEnv restores their earlier state
    // when it ends.
    const ScopedEnv set("BMUNPACK_SET", "/opt/lv");
    const ScopedEnv unset("BMUNPACK_UNSET", nullptr);
    const ScopedStore store(
        StoreText("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\r\n\"E\"=" + Hex2(GetParam().stored)));

    EXPECT_EQ(Read(kKey, "E").value, GetParam().expanded);
    // With raw true the stored text comes back with its references untouched.
    EXPECT_EQ(Read(kKey, "E", true).value, GetParam().stored) << "raw leaves it as stored";
}

TEST(RegistryStore, StringValuesAreNotExpanded)
{
    const ScopedEnv set("BMUNPACK_SET", "/opt/lv");
    const ScopedStore store(
        StoreText("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\r\n\"S\"=\"%BMUNPACK_SET%\""));

    // A quoted string is not expandable, so its reference stays even though the variable is set.
    EXPECT_EQ(Read(kKey, "S").value, "%BMUNPACK_SET%");
}

// ---------------------------------------------------------------------------------------------
// The shell-folders key that a store does not decide.

struct ShellFoldersCase
{
    const char* title;
    std::string body;
    bool exists;
    // An empty text stands for the Documents folder, compared below with wxStandardPaths.
    const char* personal; // nullptr: not read; "" : the Documents folder
};

std::ostream& operator<<(std::ostream& os, const ShellFoldersCase& c)
{
    return os << c.title;
}

class ShellFoldersTest : public ::testing::TestWithParam<ShellFoldersCase>
{
};

// The line that opens the shell-folders key itself.
const std::string kShellFoldersLine = std::string("[") + kShellFolders + "]\r\n";

// A store decides the key only by naming it, a key below it, or a deletion at or above it; naming
// a key above it, or deleting one below it, still leaves the Documents folder. When the store
// names the key, its own values are all there is, so "Personal" is missing unless given.
INSTANTIATE_TEST_SUITE_P(
    Registry, ShellFoldersTest,
    ::testing::Values(
        ShellFoldersCase{"store without it", "[HKEY_CURRENT_USER\\Software\\Other]\r\n", true, ""},
        ShellFoldersCase{"store opening a key above it", "[HKEY_CURRENT_USER\\Software]\r\n", true,
                         ""},
        ShellFoldersCase{"store with its own value",
                         kShellFoldersLine + "\"Personal\"=\"D:\\\\Docs\"\r\n", true, "D:\\Docs"},
        ShellFoldersCase{"store with the key but no value",
                         kShellFoldersLine + "\"Desktop\"=\"D:\\\\Desk\"\r\n", true, nullptr},
        ShellFoldersCase{"store with a key below it",
                         std::string("[") + kShellFolders + "\\Sub]\r\n", true, nullptr},
        ShellFoldersCase{"store deleting it", std::string("[-") + kShellFolders + "]\r\n", false,
                         nullptr},
        ShellFoldersCase{"store deleting a key above it", "[-HKEY_CURRENT_USER\\Software]\r\n",
                         false, nullptr},
        ShellFoldersCase{"store deleting a key below it",
                         std::string("[-") + kShellFolders + "\\Sub]\r\n", true, ""}));

TEST_P(ShellFoldersTest, HoldsTheDocumentsFolderUnlessTheStoreDecides)
{
    const ShellFoldersCase& c = GetParam();
    const ScopedStore store(StoreText(c.body));

    const Reading reading = Read(kShellFolders, "Personal");

    EXPECT_EQ(reading.exists, c.exists);
    EXPECT_EQ(reading.read, c.personal != nullptr);
    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    if (c.personal)
    {
        // A given text must come back as written; an empty one means the user's Documents folder.
        EXPECT_EQ(reading.value, *c.personal ? wxString(c.personal) : documents);
    }
}

TEST(RegistryStore, ShellFoldersWithoutAnyStore)
{
    const ScopedStore store; // no file

    // The key is given in lower case, with a short root and a trailing backslash, and the value
    // name in upper case; all must still match.
    const Reading reading = Read("hkcu\\software\\microsoft\\windows\\currentversion\\explorer\\"
                                 "shell folders\\",
                                 "PERSONAL");

    EXPECT_TRUE(reading.read);
    EXPECT_EQ(reading.value, wxStandardPaths::Get().GetDocumentsDir());
    // Keys above the shell-folders key exist too, even with no store file.
    EXPECT_TRUE(RegistryKey("HKEY_CURRENT_USER\\Software").Exists());
}

// ---------------------------------------------------------------------------------------------
// Where the store is.

TEST(RegistryStore, FallsBackToTheConfigFolderWhenTheVariableIsEmpty)
{
    const TempDir config;
    WriteBytes(config / "bmunpack/registry.reg",
               StoreText("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\r\n\"A\"=\"xdg\""));
    // A variable set to an empty text counts as unset, so the store is looked for as
    // $XDG_CONFIG_HOME/bmunpack/registry.reg.
    const ScopedEnv store("BMUNPACK_REGISTRY", "");
    const ScopedEnv xdg("XDG_CONFIG_HOME", config.Path().utf8_str());

    EXPECT_EQ(Read(kKey, "A").value, "xdg");
}

TEST(RegistryStore, ConfigFolderDefaultsToTheHomeFolder)
{
    const TempDir home;
    WriteBytes(home / ".config/bmunpack/registry.reg",
               StoreText("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\r\n\"A\"=\"home\""));
    const ScopedEnv store("BMUNPACK_REGISTRY", nullptr);
    // With XDG_CONFIG_HOME unset, the config folder is $HOME/.config.
    const ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    const ScopedEnv homeVariable("HOME", home.Path().utf8_str());

    EXPECT_EQ(Read(kKey, "A").value, "home");
}
} // namespace
