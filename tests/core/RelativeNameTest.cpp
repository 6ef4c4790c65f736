#include "core/RelativeName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
// A name from a pack: an entry's name (as the zip classes give it, "\" between
// levels, or as stored, with "/") or the descriptor's packname or appname.
struct NameCase
{
    const char* name;
    bool safe;
};

std::ostream& operator<<(std::ostream& os, const NameCase& c)
{
    return os << '"' << c.name << '"';
}

class RelativeNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(RelativeNameTest, StaysBelowItsFolderUnlessItLeadsOut)
{
    EXPECT_EQ(IsSafeRelativeName(GetParam().name), GetParam().safe);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, RelativeNameTest, ::testing::Values(
    NameCase{"Autumn", true},
    NameCase{"", true},
    NameCase{"Blue/sub/a.png", true},
    NameCase{"Blue\\sub\\", true},
    NameCase{"a/./b", true},
    // Levels that only look like the parent.
    NameCase{"Blue/..x/y", true},
    NameCase{"Blue/a../y", true},
    NameCase{"Blue/...", true},
    NameCase{"...", true},
    // A parent level, with either separator, anywhere.
    NameCase{"..", false},
    NameCase{"../Blue/evil.txt", false},
    NameCase{"Blue/../evil.txt", false},
    NameCase{"Blue/../../evil.txt", false},
    NameCase{"Blue/sub/../../../evil.txt", false},
    NameCase{"Blue\\..\\..\\evil.txt", false},
    NameCase{"Blue/..\\..\\evil.txt", false},
    NameCase{"a\\..\\..\\b", false},
    NameCase{"Blue/sub/..", false},
    NameCase{"Blue/sub/../", false},
    // A root, or on Windows a network share.
    NameCase{"/tmp/x", false},
    NameCase{"/Blue/lead.txt", false},
    NameCase{"\\Blue\\lead.txt", false},
    NameCase{"\\\\server\\share\\x", false},
    // A volume: a drive, or any colon after the first character.
    NameCase{"C:x", false},
    NameCase{"C:/Blue/evil.txt", false},
    NameCase{"C:Blue/evil.txt", false},
    NameCase{"c:\\x", false},
    NameCase{"Blue/C:/evil.txt", false},
    NameCase{"Blue/C:evil.txt", false},
    NameCase{"ab:c", false},
    NameCase{"Autumn:Red", false},
    NameCase{"Volume{1}:\\x", false},
    // A colon first names no volume.
    NameCase{":x", true}));
// clang-format on
} // namespace
