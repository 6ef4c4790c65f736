/*
 * Checks ParsePackageDescriptor and ConvertPackageVersion against hand-written descriptor
 * documents. A fixture passes raw bytes to the parser and keeps the parsed PackageDescriptor and
 * the installed-packs list for the whole test, so each case can seed them and then see what a
 * parse added or left alone. Parameterized suites pin which document shapes pass, what each
 * element inside pack yields, and how version text becomes a number. Single tests cover very long
 * text runs, declared entities, the theme and depth limits of DescriptorBuilder, document
 * encodings, and a locale whose decimal point is a comma.
 */
#include "core/PackageDescriptor.h"

#include "core/DescriptorBuilder.h"

#include "tests/support/TempDir.h"
#include "tests/support/TextList.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <clocale>
#include <vector>

namespace
{
// Both members last for one whole test, so a later Read in the same test starts from whatever an
// earlier Read left in them.
class DescriptorTest : public ::testing::Test
{
protected:
    // The length is passed with the pointer, so documents that contain zero bytes, such as the
    // UTF-16 ones below, reach the parser whole instead of stopping at the first zero.
    bool Read(const std::string& bytes)
    {
        return ParsePackageDescriptor(bytes.data(), bytes.size(), m_values, m_installedPacks);
    }

    // A successful parse fills this; the shape test requires that a refused document leaves it as
    // it was.
    PackageDescriptor m_values;
    // The parser appends to this list and does not replace it, so every expectation counts entries
    // after the ones the test put in first.
    wxArrayString m_installedPacks;
};

// The structure test: a root element "root" whose first node is the element "pack".
struct ShapeCase
{
    const char* label;
    const char* document;
    // What Read must return for document.
    bool passes;
};

// Lets gtest name a failing case by its label instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& os, const ShapeCase& c)
{
    return os << c.label;
}

class DescriptorShapeTest : public DescriptorTest, public ::testing::WithParamInterface<ShapeCase>
{
};

TEST_P(DescriptorShapeTest, PassesOnlyTheRequiredShape)
{
    // Both outputs get markers before the parse, so a refused document can be shown to have
    // changed neither of them.
    m_installedPacks.Add("earlier");
    m_values.packName = "untouched";
    EXPECT_EQ(Read(GetParam().document), GetParam().passes);
    // Values from passing documents belong to the scan tests; this test only checks that a refusal
    // leaves both outputs untouched.
    if (!GetParam().passes)
    {
        EXPECT_EQ(ToTexts(m_installedPacks), Texts{"earlier"});
        EXPECT_EQ(m_values.packName, "untouched");
    }
}

// Before root, declarations, comments, a DOCTYPE and processing instructions are all allowed, and
// inside root a processing instruction may come before pack. Otherwise the first node of root must
// be an element named exactly pack, with case mattering. A comment, CDATA, text or another element
// in that place refuses the document. A root with no element at all is refused, even when it holds
// white space. A document that is not well-formed is refused even when a theme before the break
// was read.
INSTANTIATE_TEST_SUITE_P(
    Documents, DescriptorShapeTest,
    ::testing::Values(
        ShapeCase{"minimal", "<root><pack/></root>", true},
        ShapeCase{"indented", "<?xml version=\"1.0\"?>\n<root>\n  <pack>\n  </pack>\n</root>\n",
                  true},
        ShapeCase{"second element after pack", "<root><pack/><other/></root>", true},
        ShapeCase{"processing instruction before pack", "<root><?style x?><pack/></root>", true},
        ShapeCase{"declarations and comments before root",
                  "<?xml version='1.0'?><!-- made by hand --><!DOCTYPE root><?style a?>"
                  "<root><pack/></root>",
                  true},
        ShapeCase{"comment before pack", "<root><!-- c --><pack/></root>", false},
        ShapeCase{"CDATA before pack", "<root><![CDATA[x]]><pack/></root>", false},
        ShapeCase{"text before pack", "<root>text<pack/></root>", false},
        ShapeCase{"other element before pack", "<root><other/><pack/></root>", false},
        ShapeCase{"processing instruction named pack", "<root><?pack x?></root>", false},
        ShapeCase{"root in other case", "<Root><pack/></Root>", false},
        ShapeCase{"pack in other case", "<root><Pack/></root>", false},
        ShapeCase{"other root element", "<descriptor><pack/></descriptor>", false},
        ShapeCase{"empty root", "<root></root>", false},
        ShapeCase{"root holding white space only", "<root>  \n\t\r\n </root>", false},
        ShapeCase{"not well-formed", "<root><pack></root>", false},
        ShapeCase{"not well-formed after a theme",
                  "<root><pack><theme><name>N</name></theme><packname>x</root>", false},
        ShapeCase{"empty file", "", false}, ShapeCase{"no XML", "descriptor", false}));

// The scan of "pack": what each element yields, with absent, empty and repeated
// elements.
struct ScanCase
{
    const char* label;
    // The test wraps this text in <root><pack> and </pack></root>.
    const char* packContent;
    // What the descriptor must hold after the parse, built with Values.
    PackageDescriptor expected;
    // Entries the parse must append after the seeded "earlier", one per theme.
    Texts installedPacks;
};

std::ostream& operator<<(std::ostream& os, const ScanCase& c)
{
    return os << c.label;
}

// Takes UTF-8 literals, so a case can write non-ASCII text as bytes. Any field not given keeps
// what a default-constructed descriptor holds, and themeFolders are added in the order listed.
PackageDescriptor Values(const char* minVersion, const char* maxVersion, double packageVersion,
                         const char* packName, const char* appName, const char* lvfFolder,
                         const Texts& themeFolders = {})
{
    PackageDescriptor d;
    d.minVersion = wxString::FromUTF8(minVersion);
    d.maxVersion = wxString::FromUTF8(maxVersion);
    d.packageVersion = packageVersion;
    d.packName = wxString::FromUTF8(packName);
    d.appName = wxString::FromUTF8(appName);
    d.outputLvfFolder = wxString::FromUTF8(lvfFolder);
    for (const std::string& folder : themeFolders)
        d.themeFolders.Add(wxString::FromUTF8(folder));
    return d;
}

class DescriptorScanTest : public DescriptorTest, public ::testing::WithParamInterface<ScanCase>
{
};

TEST_P(DescriptorScanTest, YieldsTheDescriptorValues)
{
    m_installedPacks.Add("earlier");
    // This is an ASSERT because every scan document is well-formed with pack first; if it were
    // refused, the field checks below would compare only leftovers.
    ASSERT_TRUE(Read(std::string("<root><pack>") + GetParam().packContent + "</pack></root>"));

    const PackageDescriptor& expected = GetParam().expected;
    EXPECT_EQ(m_values.minVersion, expected.minVersion);
    EXPECT_EQ(m_values.maxVersion, expected.maxVersion);
    EXPECT_EQ(m_values.packageVersion, expected.packageVersion);
    EXPECT_EQ(m_values.packName, expected.packName);
    EXPECT_EQ(m_values.appName, expected.appName);
    EXPECT_EQ(m_values.outputLvfFolder, expected.outputLvfFolder);
    EXPECT_EQ(ToTexts(m_values.themeFolders), ToTexts(expected.themeFolders));
    // The expected list is the seed followed by the case's entries, for example {"earlier",
    // "ClassicBlue", "Red"} for the full pack.
    Texts packs{"earlier"};
    packs.insert(packs.end(), GetParam().installedPacks.begin(), GetParam().installedPacks.end());
    EXPECT_EQ(ToTexts(m_installedPacks), packs);
}

// Each theme's list entry is its prefix followed by its name: "Classic" and "Blue" give
// "ClassicBlue", and Red has no prefix. The theme_folder values of all themes collect into one
// list: a1, a2, b1.
const char* const kFullOneLine =
    "<appversion_major>5.1</appversion_major><appversion_minor>6.20</appversion_minor>"
    "<package_version>1.0</package_version><packname>Autumn</packname>"
    "<appname>Editor</appname><output_lvf_folder>lvf</output_lvf_folder>"
    "<theme><name>Blue</name><prefix>Classic</prefix><theme_folder>a1</theme_folder>"
    "<theme_folder>a2</theme_folder></theme>"
    "<theme><name>Red</name><theme_folder>b1</theme_folder></theme>";

// Holds the same elements as kFullOneLine with white-space text between them, and must give
// identical values.
const char* const kFullIndented = R"(
    <appversion_major>5.1</appversion_major>
    <appversion_minor>6.20</appversion_minor>
    <package_version>1.0</package_version>
    <packname>Autumn</packname>
    <appname>Editor</appname>
    <output_lvf_folder>lvf</output_lvf_folder>
    <theme>
        <name>Blue</name>
        <prefix>Classic</prefix>
        <theme_folder>a1</theme_folder>
        <theme_folder>a2</theme_folder>
    </theme>
    <theme>
        <name>Red</name>
        <theme_folder>b1</theme_folder>
    </theme>
)";

// The package_version text "1.0" is expected as the number 1.
const PackageDescriptor kFull =
    Values("5.1", "6.20", 1, "Autumn", "Editor", "lvf", {"a1", "a2", "b1"});

// For the plain text fields, the last element whose text has non-white-space content wins. White
// space around content is kept. An empty package_version still resets the number to 0. A theme's
// name and prefix also take their last non-empty text. Empty or blank theme_folder elements add
// nothing, but an empty CDATA section counts as a node and yields "". Only the first node inside
// an element is read: a comment yields its text, a child element yields nothing, and a processing
// instruction is skipped but ends a text run.
INSTANTIATE_TEST_SUITE_P(
    Packs, DescriptorScanTest,
    ::testing::Values(
        ScanCase{"one line", kFullOneLine, kFull, {"ClassicBlue", "Red"}},
        ScanCase{"indented", kFullIndented, kFull, {"ClassicBlue", "Red"}},
        ScanCase{"empty pack", "", Values("", "", 0, "", "", ""), {}},
        ScanCase{"comments anywhere are skipped",
                 "<!--a--><packname>P</packname><!--b--><theme><!--c--><name>N</name></theme>",
                 Values("", "", 0, "P", "", ""),
                 {"N"}},
        ScanCase{"names in other case are skipped",
                 "<PackName>P</PackName><APPNAME>A</APPNAME><Theme><name>N</name></Theme>",
                 Values("", "", 0, "", "", ""),
                 {}},
        ScanCase{"elements at other places are skipped",
                 "<theme_folder>t</theme_folder><name>n</name>"
                 "<theme><packname>p</packname><theme><name>inner</name></theme></theme>",
                 Values("", "", 0, "", "", ""),
                 {""}},
        ScanCase{"attributes are never read",
                 "<packname value=\"x\">y</packname>",
                 Values("", "", 0, "y", "", ""),
                 {}},
        ScanCase{"the last text with content wins",
                 "<appversion_major>1</appversion_major><appversion_major/>"
                 "<appversion_minor>2</appversion_minor><appversion_minor>3</appversion_minor>"
                 "<packname>a</packname><packname> </packname>",
                 Values("1", "3", 0, "a", "", ""),
                 {}},
        ScanCase{"an empty package_version after one with a number gives 0",
                 "<package_version>1</package_version><package_version/>",
                 Values("", "", 0, "", "", ""),
                 {}},
        ScanCase{"a later package_version wins",
                 "<package_version>2</package_version><package_version>1.00</package_version>",
                 Values("", "", 1, "", "", ""),
                 {}},
        ScanCase{"themes with some or no parts",
                 "<theme><prefix>P</prefix></theme><theme/><theme><name>A</name><name/>"
                 "<name>B</name><prefix>x</prefix><prefix>y</prefix></theme>",
                 Values("", "", 0, "", "", ""),
                 {"P", "", "yB"}},
        ScanCase{"a theme_folder without content adds nothing",
                 "<theme><theme_folder/><theme_folder> </theme_folder>"
                 "<theme_folder>f</theme_folder></theme>",
                 Values("", "", 0, "", "", "", {"f"}),
                 {""}},
        ScanCase{"white space around text is kept",
                 "<packname> Autumn </packname><appname>\n  Editor</appname>",
                 Values("", "", 0, " Autumn ", "\n  Editor", ""),
                 {}},
        ScanCase{"an output_lvf_folder of white space only is absent",
                 "<output_lvf_folder>\n  \t</output_lvf_folder>",
                 Values("", "", 0, "", "", ""),
                 {}},
        ScanCase{"references and CDATA give their text",
                 "<packname>A&amp;B &#233;&#x4e2d;</packname><appname><![CDATA[<x>]]></appname>",
                 Values("", "", 0, "A&B \xc3\xa9\xe4\xb8\xad", "<x>", ""),
                 {}},
        ScanCase{"the first node decides: a comment gives its text, an element nothing",
                 "<packname><!--note-->text</packname><appname>a</appname>"
                 "<appname><b>bold</b></appname>",
                 Values("", "", 0, "note", "", ""),
                 {}},
        ScanCase{"processing instructions are no nodes",
                 "<?packname evil?><packname><?x y?>Good</packname><theme><?name n?></theme>",
                 Values("", "", 0, "Good", "", ""),
                 {""}},
        ScanCase{"a processing instruction ends a run of text",
                 "<packname>first<?x y?>second</packname><appname> <?x?> a</appname>",
                 Values("", "", 0, "first", " a", ""),
                 {}},
        ScanCase{"text and CDATA are nodes of their own",
                 "<packname>t<![CDATA[c]]></packname><appname>\n <![CDATA[c]]>t</appname>",
                 Values("", "", 0, "t", "c", ""),
                 {}},
        ScanCase{"an empty CDATA section is a node",
                 "<packname>p</packname><packname><![CDATA[]]></packname>"
                 "<theme><theme_folder><![CDATA[]]></theme_folder></theme>",
                 Values("", "", 0, "", "", "", {""}),
                 {""}}));

// 200000 line breaks followed by 50000 references, each &#65; contributing one "A", make a text
// far longer than any small buffer. Both packname and the CDATA in appname must come back
// complete.
TEST_F(DescriptorTest, ReadsLongRunsOfTextWhole)
{
    const std::string breaks(200000, '\n');
    std::string references;
    for (int i = 0; i < 50000; ++i)
        references += "&#65;";
    ASSERT_TRUE(Read("<root><pack><packname>" + breaks + "x" + references +
                     "</packname><appname><![CDATA[" + breaks + "]]></appname></pack></root>"));
    EXPECT_EQ(m_values.packName, wxString(breaks + "x" + std::string(50000, 'A')));
    EXPECT_EQ(m_values.appName, wxString(breaks));
}

// Entity e is declared in the internal DTD and referenced both in root's attribute and in
// packname. The document still passes, but the reference contributes no text, so "a&e;b" reads as
// "ab".
TEST_F(DescriptorTest, ReferencesToEntitiesTheDocumentDeclaresAddNoText)
{
    ASSERT_TRUE(Read("<!DOCTYPE root [<!ENTITY e \"entity text\">]>"
                     "<root a=\"&e;\"><pack><packname>a&e;b</packname></pack></root>"));
    EXPECT_EQ(m_values.packName, "ab");
}

TEST_F(DescriptorTest, RefusesMoreThemesThanTheLimitAndKeepsTheListAsItWas)
{
    // Builds a pack holding count empty theme elements; each one appends an empty entry when
    // accepted.
    const auto themes = [](size_t count)
    {
        std::string document = "<root><pack>";
        for (size_t i = 0; i < count; ++i)
            document += "<theme/>";
        return document + "</pack></root>";
    };
    m_installedPacks.Add("earlier");
    // One theme over the limit refuses the whole document, and the list keeps only its seed rather
    // than a partial run of empty entries.
    EXPECT_FALSE(Read(themes(DescriptorBuilder::kMaxListed + 1)));
    EXPECT_EQ(ToTexts(m_installedPacks), Texts{"earlier"});
    EXPECT_TRUE(Read(themes(DescriptorBuilder::kMaxListed)));
    // Exactly kMaxListed themes pass: kMaxListed empty entries plus the seed.
    EXPECT_EQ(m_installedPacks.size(), DescriptorBuilder::kMaxListed + 1);
}

TEST_F(DescriptorTest, RefusesElementsNestedBeyondTheLimit)
{
    const auto nested = [](int levels)
    {
        std::string open, close;
        for (int i = 0; i < levels; ++i)
        {
            open += "<a>";
            close += "</a>";
        }
        // Unknown elements inside pack are skipped, so the chain of a elements can only make the
        // read fail through its depth.
        return "<root><pack><packname>p</packname>" + open + close + "</pack></root>";
    };
    // root and pack are two of the levels.
    EXPECT_TRUE(Read(nested(DescriptorBuilder::kMaxDepth - 2)));
    // One more a makes kMaxDepth + 1 levels, which is refused; 150000 levels must likewise come
    // back as a plain refusal.
    EXPECT_FALSE(Read(nested(DescriptorBuilder::kMaxDepth - 1)));
    EXPECT_FALSE(Read(nested(150000)));
}

// Only the first pack is read: the second pack's packname and theme leave no trace in either
// output.
TEST_F(DescriptorTest, ReadsOnlyTheFirstPack)
{
    ASSERT_TRUE(Read("<root><pack><packname>first</packname></pack>"
                     "<pack><packname>second</packname><theme/></pack></root>"));
    EXPECT_EQ(m_values.packName, "first");
    EXPECT_TRUE(m_installedPacks.empty());
}

// Writes a byte-order mark for the chosen order, then each ASCII character as two bytes, with the
// zero byte first for big-endian and second for little-endian. For example, "<" little-endian
// becomes '<', '\0'.
std::string Utf16(const std::string& ascii, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";
    for (char c : ascii)
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
}

// Each document must be decoded by its byte-order mark or the encoding in its XML declaration,
// falling back to UTF-8 when it has neither. packname is compared with the expected text given as
// UTF-8 bytes.
TEST_F(DescriptorTest, DecodesTheDocumentByItsOwnDeclaration)
{
    const std::string utf16Body = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
                                  "<root><pack><packname>Dusk</packname></pack></root>";
    const struct
    {
        const char* label;
        std::string bytes;
        const char* packName;
    } cases[] = {
        {"UTF-8, no declaration", "<root><pack><packname>Caf\xc3\xa9</packname></pack></root>",
         "Caf\xc3\xa9"},
        {"UTF-8 with byte-order mark",
         "\xef\xbb\xbf<root><pack><packname>Caf\xc3\xa9</packname></pack></root>", "Caf\xc3\xa9"},
        {"ISO-8859-1",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
         "<root><pack><packname>\xc9t\xe9 \xe0 No\xebl</packname></pack></root>",
         "\xc3\x89t\xc3\xa9 \xc3\xa0 No\xc3\xabl"},
        {"windows-1252, which the toolkit's converters decode",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"
         "<root><pack><packname>\x80 caf\xe9</packname></pack></root>",
         "\xe2\x82\xac caf\xc3\xa9"},
        {"UTF-16 little-endian", Utf16(utf16Body, false), "Dusk"},
        {"UTF-16 big-endian", Utf16(utf16Body, true), "Dusk"},
    };
    for (const auto& c : cases)
    {
        // All cases run in one test, so the trace names the case an expectation failed in.
        SCOPED_TRACE(c.label);
        // An ASSERT here ends the whole test at the first refused document, so the cases after it
        // do not run.
        ASSERT_TRUE(Read(c.bytes));
        EXPECT_EQ(m_values.packName, wxString::FromUTF8(c.packName));
    }
}

TEST_F(DescriptorTest, KeepsAccentedLettersOfAUtf16Document)
{
    // "Été" in UTF-16LE: the letters outside ASCII are written as their code units.
    std::string bytes =
        Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><root><pack><packname>", false);
    // The length is given because these six bytes contain zero bytes, which would otherwise end
    // the literal early.
    bytes += std::string("\xc9\x00t\x00\xe9\x00", 6);
    // substr(2) drops the second byte-order mark; a mark belongs only at the very start of the
    // document.
    bytes += Utf16("</packname></pack></root>", false).substr(2);
    ASSERT_TRUE(Read(bytes));
    EXPECT_EQ(m_values.packName, wxString::FromUTF8("\xc3\x89t\xc3\xa9"));
}

// The package_version conversion: the longest leading decimal number, "." as the
// decimal point, the rest ignored.
struct VersionTextCase
{
    const char* text;
    // The number ConvertPackageVersion must return for text.
    double value;
};

std::ostream& operator<<(std::ostream& os, const VersionTextCase& c)
{
    // The text is quoted so that the empty and white-space cases show up in test names.
    return os << '"' << c.text << '"';
}

// Runs a test under a locale whose decimal point is "," when the system has one or
// can build one; glibc reads LOCPATH for locales built into a folder of our own.
class CommaLocale
{
public:
    // The current locale's name is copied into a std::string before any other setlocale call can
    // overwrite the returned buffer. The system's own comma locale is tried first, and one is
    // built only if that fails.
    CommaLocale() : m_previous(std::setlocale(LC_ALL, nullptr))
    {
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr || BuildAndSelect();
    }
    // Restores the saved locale, so tests run later see the decimal point they started with.
    ~CommaLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    bool Active() const { return m_active; }

private:
    // Both statics make localedef run at most once per process; later calls reuse the folder and
    // the recorded outcome. wxEXEC_SYNC waits for localedef, and its exit code 0 means the locale
    // was built.
    static bool BuildAndSelect()
    {
        static TempDir folder;
        static const bool built =
            wxExecute("localedef -i de_DE -f UTF-8 " + folder / "de_DE.UTF-8", wxEXEC_SYNC) == 0;
        if (!built)
            return false;
        // LOCPATH must be set before setlocale tries the name again, so the C library searches the
        // built folder.
        wxSetEnv("LOCPATH", folder.Path());
        return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }

    std::string m_previous;
    bool m_active;
};

// The parameterized suite and the comma-locale test both use this table, so they check the same
// pairs. Leading white space and a sign are accepted, then digits with an optional "." fraction.
// An exponent counts only when digits follow it, so "1e+" gives 1. Anything after the number is
// ignored, so "1,5" and "1.0.0" both give 1. Text with no leading digits gives 0.
const VersionTextCase kVersionTexts[] = {
    VersionTextCase{"1", 1}, VersionTextCase{"1.0", 1}, VersionTextCase{"1.00", 1},
    VersionTextCase{"+1", 1}, VersionTextCase{"1e0", 1}, VersionTextCase{"10E-1", 1},
    VersionTextCase{"0.1e+1", 1}, VersionTextCase{"1.0b", 1}, VersionTextCase{"1,5", 1},
    VersionTextCase{" \t\n1", 1}, VersionTextCase{"1.", 1}, VersionTextCase{"1e", 1},
    VersionTextCase{"1e+", 1}, VersionTextCase{"1.0.0", 1}, VersionTextCase{"1.5", 1.5},
    VersionTextCase{".5", 0.5}, VersionTextCase{"-2", -2}, VersionTextCase{"0.9", 0.9},
    VersionTextCase{"2", 2}, VersionTextCase{"0.00", 0}, VersionTextCase{"", 0},
    VersionTextCase{"abc", 0}, VersionTextCase{".", 0}, VersionTextCase{"+", 0},
    VersionTextCase{"e1", 0}, VersionTextCase{"v1", 0},
    // Not decimal numbers, although the C library reads them.
    VersionTextCase{"0x1", 0}, VersionTextCase{"0x1p0", 0}, VersionTextCase{"inf", 0},
    VersionTextCase{"nan", 0}, VersionTextCase{"infinity", 0}};

class PackageVersionTest : public ::testing::TestWithParam<VersionTextCase>
{
};

TEST_P(PackageVersionTest, ReadsTheLeadingDecimalNumber)
{
    EXPECT_EQ(ConvertPackageVersion(wxString::FromUTF8(GetParam().text)), GetParam().value);
}

// ValuesIn walks the whole array, so a pair added there becomes a case in both tests.
INSTANTIATE_TEST_SUITE_P(Texts, PackageVersionTest, ::testing::ValuesIn(kVersionTexts));

// Building a locale takes seconds, so one test walks the whole table under it.
TEST_F(DescriptorTest, ReadsPackageVersionsTheSameUnderACommaLocale)
{
    // The locale holds for the whole test, and its destructor restores the previous one even when
    // an ASSERT returns early.
    const CommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "no locale with a decimal comma is available";
    // Confirms the switch took effect; without a "," decimal point the loop would prove nothing
    // beyond the plain suite.
    ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
    for (const VersionTextCase& c : kVersionTexts)
        EXPECT_EQ(ConvertPackageVersion(wxString::FromUTF8(c.text)), c.value) << c;

    ASSERT_TRUE(Read("<root><pack><package_version>1.5</package_version></pack></root>"));
    EXPECT_EQ(m_values.packageVersion, 1.5);
    // The parse path must read package_version the same way under this locale: "1,5" stops at the
    // comma and gives 1, not 1.5.
    ASSERT_TRUE(Read("<root><pack><package_version>1,5</package_version></pack></root>"));
    EXPECT_EQ(m_values.packageVersion, 1);
}
} // namespace
