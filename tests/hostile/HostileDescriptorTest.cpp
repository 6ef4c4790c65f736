// Hostile descriptors and descriptor entries: each ends quickly with the code that
// fits, nothing is written outside the targets, and honest extremes still install.
#include "core/UnpackResult.h"
#include "tests/hostile/HostileRun.h"

#include <functional>
#include <ostream>

namespace
{
// Reserves the whole length first, so building 150,000 or 200,000 pieces needs one allocation
// instead of growing the string as it goes.
std::string Repeat(const std::string& piece, int times)
{
    std::string out;
    out.reserve(piece.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The honest descriptor with `inner` placed inside "pack", after the theme.
std::string WithInPack(const std::string& inner)
{
    std::string descriptor = HonestDescriptor();
    // Inserts just before the first "</pack>"; if the descriptor held none, find would give npos
    // and insert would throw std::out_of_range.
    descriptor.insert(descriptor.find("</pack>"), inner);
    return descriptor;
}

// The descriptor comes first and one theme file, "Blue/ok.png" holding "ok", second; an install
// that succeeds is expected to add exactly ok.png.
std::string PackHolding(const RawEntry& descriptor)
{
    RawEntry theme;
    theme.name = "Blue/ok.png";
    theme.data = "ok";
    return RawZip({descriptor, theme});
}

// Deflated, so the descriptor's text is read through an inflate stream; the length tests below
// turn this off.
RawEntry DescriptorEntry(const std::string& text)
{
    RawEntry entry;
    entry.name = "descriptor.bmd";
    entry.data = text;
    entry.deflate = true;
    return entry;
}

// e0 is "x" and each later entity refers to the one before it: links = 2 gives e1 as "&e0;" and e2
// as "&e1;", so expanding the last one goes links levels deep yet yields a single "x".
std::string EntityChain(int links)
{
    std::string doctype = "<!DOCTYPE root [<!ENTITY e0 \"x\">";
    for (int i = 1; i <= links; ++i)
        doctype += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i - 1) + ";\">";
    return doctype + "]>";
}

struct DescriptorCase
{
    const char* label;
    // Held as a function, so the large descriptor text is built only when its case runs and not
    // when the suite is instantiated.
    std::function<std::string()> descriptor;
    int code;
};

std::ostream& operator<<(std::ostream& os, const DescriptorCase& c)
{
    return os << c.label;
}

class HostileDescriptorTest : public HostileRun,
                              public ::testing::WithParamInterface<DescriptorCase>
{
};

TEST_P(HostileDescriptorTest, EndsQuicklyWithTheFittingCode)
{
    const int code = Install(PackHolding(DescriptorEntry(GetParam().descriptor())));
    EXPECT_EQ(code, GetParam().code);
    EXPECT_LT(m_seconds, kQuickSeconds);
    EXPECT_EQ(ChangedOutsideTargets(), Snapshot{});
    // Only a successful install may add anything, and then only ok.png; every failure code expects
    // the themes folder to gain nothing.
    const Snapshot installed = code == ResultInstalled ? Snapshot{{"ok.png", "ok"}} : Snapshot{};
    EXPECT_EQ(NewInThemes(), installed);
}

// Nesting depth for the deep cases: each adds 150,000 start tags, plus as many end tags where the
// levels are closed.
const int kDeep = 150000;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Nesting, HostileDescriptorTest, ::testing::Values(
    DescriptorCase{"150,000 levels inside pack",
                   [] { return WithInPack(Repeat("<a>", kDeep) + Repeat("</a>", kDeep)); },
                   ResultInvalidXml},
    DescriptorCase{"150,000 levels never closed",
                   [] { return "<root><pack>" + Repeat("<a>", kDeep); }, ResultInvalidXml},
    DescriptorCase{"150,000 levels inside a value",
                   [] { return WithInPack("<packname>" + Repeat("<a>", kDeep) + "x" +
                                          Repeat("</a>", kDeep) + "</packname>"); },
                   ResultInvalidXml},
    DescriptorCase{"deep, but within the limit", [] {
                       // 900 levels must still install, so the limit that refuses 150,000 levels
                       // lies above 900.
                       return WithInPack(Repeat("<a>", 900) + Repeat("</a>", 900));
                   }, ResultInstalled}));

// Text that the framework's document would gather with one copy per piece.
INSTANTIATE_TEST_SUITE_P(LongText, HostileDescriptorTest, ::testing::Values(
    DescriptorCase{"200,000 line breaks in a value",
                   [] { return WithInPack("<packname>" + std::string(200000, '\n') + "</packname>"); },
                   ResultInstalled},
    DescriptorCase{"200,000 character references in a theme name", [] {
                       std::string d = HonestDescriptor();
                       // The 10 characters replaced are "<name>Blue", so the theme's name loses
                       // "Blue" and starts instead with 200,000 references to character 65, "A".
                       d.replace(d.find("<name>Blue"), 10, "<name>" + Repeat("&#65;", 200000));
                       return d;
                   }, ResultInstalled},
    DescriptorCase{"4 MB of text in a value",
                   [] { return WithInPack("<appname>" + std::string(4 << 20, 'a') + "</appname>"); },
                   ResultInstalled},
    DescriptorCase{"100,000 line breaks in a CDATA section",
                   [] { return WithInPack("<packname><![CDATA[" + std::string(100000, '\n') + "]]></packname>"); },
                   ResultInstalled},
    DescriptorCase{"100,000 line breaks between the elements",
                   [] { return WithInPack(std::string(100000, '\n')); }, ResultInstalled},
    DescriptorCase{"100,000 line breaks in a comment before pack",
                   [] { return "<root><!--" + std::string(100000, '\n') + "--><pack/></root>"; },
                   ResultInvalidXml}));

// The chain case expects ResultInvalidAppVersion, not ResultInvalidXml: the document is accepted
// as XML and the run fails only on its empty pack.
INSTANTIATE_TEST_SUITE_P(Entities, HostileDescriptorTest, ::testing::Values(
    // The parser of the security update expands the chain without recursing.
    DescriptorCase{"a chain of 50,000 entities in an attribute",
                   [] { return EntityChain(50000) + "<root a=\"&e50000;\"><pack/></root>"; },
                   ResultInvalidAppVersion},
    DescriptorCase{"entities that expand a billion times", [] {
                       // l0 is "lol" and each of l1 to l9 holds ten references to the level below,
                       // so l9 would expand to 10^9 copies of "lol", 3,000,000,000 characters.
                       std::string doctype = "<!DOCTYPE root [<!ENTITY l0 \"lol\">";
                       for (int i = 1; i <= 9; ++i)
                           doctype += "<!ENTITY l" + std::to_string(i) + " \"" +
                                      Repeat("&l" + std::to_string(i - 1) + ";", 10) + "\">";
                       return doctype + "]><root a=\"&l9;\"><pack/></root>";
                   }, ResultInvalidXml},
    // References to entities that the document declares add no text.
    DescriptorCase{"declared entities in text add nothing", [] {
                       std::string d = HonestDescriptor();
                       d.replace(d.find("<root>"), 6, "<!DOCTYPE root [<!ENTITY big \"" +
                                 std::string(1000, 'x') + "\">]><root>");
                       return WithInPack("<packname>" + Repeat("&big;", 100000) + "</packname>").replace(0, 0, "") ;
                   }, ResultInvalidXml}));
// clang-format on

// The descriptor's length as the archive's headers give it.
struct LengthCase
{
    // Sets a declared size that differs from the data the entry really holds.
    const char* label;
    std::function<void(RawEntry&)> lie;
};

std::ostream& operator<<(std::ostream& os, const LengthCase& c)
{
    return os << c.label;
}

class DescriptorLengthTest : public HostileRun, public ::testing::WithParamInterface<LengthCase>
{
};

TEST_P(DescriptorLengthTest, IsNeverTrustedToSizeABuffer)
{
    RawEntry descriptor = DescriptorEntry(HonestDescriptor());
    // Stored rather than deflated, so the declared size stands for the raw bytes themselves.
    descriptor.deflate = false;
    GetParam().lie(descriptor);
    // Every lie, however large, ends as a damaged archive within the quick limit, with nothing new
    // in the themes folder.
    EXPECT_EQ(Install(PackHolding(descriptor)), ResultInvalidArchive);
    EXPECT_LT(m_seconds, kQuickSeconds);
    EXPECT_EQ(ChangedOutsideTargets(), Snapshot{});
    EXPECT_EQ(NewInThemes(), Snapshot{});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lies, DescriptorLengthTest, ::testing::Values(
    LengthCase{"2 GiB", [](RawEntry& e) { e.size = uint64_t(1) << 31; }},
    LengthCase{"4 GiB less one", [](RawEntry& e) { e.size = 0xffffffffu - 1; }},
    LengthCase{"2^40 in a ZIP64 field", [](RawEntry& e) { e.size = uint64_t(1) << 40; }},
    LengthCase{"2^63 in a ZIP64 field", [](RawEntry& e) { e.size = uint64_t(1) << 63; }},
    LengthCase{"11 MiB that the data does not hold", [](RawEntry& e) { e.size = 11u << 20; }},
    LengthCase{"one byte short", [](RawEntry& e) { e.size = e.data.size() - 1; }},
    LengthCase{"a ZIP64 marker with a field too short for it", [](RawEntry& e) {
                   // 0xffffffff in the 32-bit size sends the reader to a ZIP64 extra field, and
                   // the central one given here is too short to hold a 64-bit size.
                   e.size = 0xffffffffu;
                   e.centralExtra = ExtraField(1, LittleEndian(7, 4));
               }}));
// clang-format on

TEST_F(HostileRun, ADescriptorOverTheLimitIsRefusedBeforeItIsRead)
{
    // (12 << 20) + 1 spaces, 12,582,913 bytes, so the entry is over the 12 MiB limit before any
    // other character is counted.
    const std::string huge = WithInPack("<!--" + std::string((12 << 20) + 1, ' ') + "-->");
    EXPECT_EQ(Install(PackHolding(DescriptorEntry(huge))), ResultInvalidArchive);
    EXPECT_LT(m_seconds, kQuickSeconds);
    EXPECT_EQ(NewInThemes(), Snapshot{});
}

// Every theme names a folder; only the first of them is in the pack, so the run
// reads 100,000 folders without writing 100,000 files.
TEST_F(HostileRun, AnHonestDescriptorWithAHundredThousandThemesInstalls)
{
    std::string themes;
    // Only theme 0 names "Blue"; themes 1 to 99,999 name folders from "Theme 1" onward that the
    // pack does not hold.
    for (int i = 0; i < 100000; ++i)
        themes += "\n  <theme>\n    <name>Theme " + std::to_string(i) +
                  "</name>\n    <prefix>Classic </prefix>\n    <theme_folder>" +
                  (i == 0 ? std::string("Blue") : "Theme " + std::to_string(i)) +
                  "</theme_folder>\n  </theme>";
    EXPECT_EQ(Install(PackHolding(DescriptorEntry(WithInPack(themes)))), ResultInstalled);
    EXPECT_EQ(NewInThemes(), (Snapshot{{"ok.png", "ok"}}));
    // Ten times the usual limit, for a descriptor of 100,000 themes.
    EXPECT_LT(m_seconds, 10 * kQuickSeconds);
}
} // namespace

namespace
{
// Every theme it builds shares the name T and the prefix "P "; only the folder differs.
std::string ThemeNaming(const std::string& folder)
{
    return "<theme><name>T</name><prefix>P </prefix><theme_folder>" + folder +
           "</theme_folder></theme>";
}

// One folder named by a hundred thousand themes, in every spelling of its levels: it
// is installed once, not a hundred thousand times.
TEST_F(HostileRun, AFolderNamedByEveryThemeIsInstalledOnce)
{
    // The same folder with doubled, trailing, leading or backslash separators; i % 5 gives each
    // spelling 20,000 times.
    const std::string spellings[] = {"Blue", "Blue/", "Blue\\", "Blue//", "/Blue"};
    std::string themes;
    for (int i = 0; i < 100000; ++i)
        themes += ThemeNaming(spellings[i % 5]);
    EXPECT_EQ(Install(PackHolding(DescriptorEntry(WithInPack(themes)))), ResultInstalled);
    EXPECT_EQ(NewInThemes(), (Snapshot{{"ok.png", "ok"}}));
    // Twice the usual limit: the one expected file must not be written once per naming.
    EXPECT_LT(m_seconds, 2 * kQuickSeconds);
}

// Folders named again, as a run that extracted each naming in turn would leave them:
// A (v1/Dusk) and B (v2/Dusk) both hold look.png, each also a file of its own, and C
// writes look.png under another spelling of its name.
struct NamingCase
{
    const char* order; // one letter a folder
    const char* look;  // what look.png ends with
};

std::ostream& operator<<(std::ostream& os, const NamingCase& c)
{
    return os << c.order;
}

RawEntry FileEntry(const std::string& name, const std::string& data)
{
    RawEntry entry;
    entry.name = name;
    entry.data = data;
    return entry;
}

// A maps to v1/Dusk, B to v2/Dusk and any other letter to v3/Dusk, one theme per letter in order,
// so "ABA" names v1, v2 and v1.
std::string FoldersNamed(const std::string& order)
{
    std::string themes;
    for (char letter : order)
        themes += ThemeNaming(letter == 'A' ? "v1/Dusk" : letter == 'B' ? "v2/Dusk" : "v3/Dusk");
    return themes;
}

// v1 and v2 each hold look.png plus a file of their own, while v3 holds only look.png, spelled
// with a "./" level.
std::string RepeatsPack(const std::string& order)
{
    return RawZip({DescriptorEntry(WithInPack(FoldersNamed(order))),
                   FileEntry("v1/Dusk/look.png", "one"), FileEntry("v1/Dusk/dawn.png", "dawn"),
                   FileEntry("v2/Dusk/look.png", "two"), FileEntry("v2/Dusk/b.png", "b"),
                   FileEntry("v3/Dusk/./look.png", "three")});
}

class RepeatedFolderTest : public HostileRun, public ::testing::WithParamInterface<NamingCase>
{
};

TEST_P(RepeatedFolderTest, EndsAsIfEveryNamingWereExtracted)
{
    const std::string order = GetParam().order;
    EXPECT_EQ(Install(RepeatsPack(order)), ResultInstalled);
    // look.png holds what the last naming wrote, and dawn.png and b.png appear once their folder
    // is named at all; "ABA" expects look.png as "one" alongside both dawn.png and b.png.
    Snapshot expected{{"look.png", GetParam().look}};
    if (order.find('A') != std::string::npos)
        expected["dawn.png"] = "dawn";
    if (order.find('B') != std::string::npos)
        expected["b.png"] = "b";
    EXPECT_EQ(NewInThemes(), expected);
}

// In every case the last letter sets look.png: "ABBAAB" ends on B, so "two"; "CAC" ends on C, so
// "three".
INSTANTIATE_TEST_SUITE_P(Orders, RepeatedFolderTest,
                         ::testing::Values(NamingCase{"ABA", "one"}, NamingCase{"AA", "one"},
                                           NamingCase{"BAB", "two"}, NamingCase{"AB", "two"},
                                           NamingCase{"ABBAAB", "two"}, NamingCase{"ABAAB", "two"},
                                           NamingCase{"BAABBA", "one"}, NamingCase{"ACA", "one"},
                                           NamingCase{"CAC", "three"}, NamingCase{"ABCBA", "one"}));

// Two folders named in turn a hundred thousand times: the last one named wins, and
// the run stays quick (neither folder is extracted more than twice).
TEST_F(HostileRun, ALongAlternationOfFoldersEndsQuicklyAsTheLastNamingLeavesIt)
{
    std::string order;
    // 50,000 pairs make 100,000 namings ending on B; the second pass adds one more A.
    for (int i = 0; i < 50000; ++i)
        order += "AB";
    for (const std::string& ending : {std::string(), std::string("A")})
    {
        // The trace shows the last letters of the order, "AB" or "ABA".
        SCOPED_TRACE(order.substr(order.size() - 2) + ending);
        EXPECT_EQ(Install(RepeatsPack(order + ending)), ResultInstalled);
        EXPECT_EQ(NewInThemes(), (Snapshot{{"look.png", ending.empty() ? "two" : "one"},
                                           {"dawn.png", "dawn"},
                                           {"b.png", "b"}}));
        // The same twice-the-limit bound applies to each of the two installs.
        EXPECT_LT(m_seconds, 2 * kQuickSeconds);
    }
}
} // namespace
