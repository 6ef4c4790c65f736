#include "platform/Architecture.h"
#include "tests/platform/RegistryFixture.h"

#include <gtest/gtest.h>
#include <wx/platinfo.h>

// The system's name, not the build's: on 64-bit Windows a 32-bit program is told
// "64 bit" too.
TEST(Architecture, IsThePlatformInformationsName)
{
    EXPECT_EQ(GetArchitectureName(), wxPlatformInfo().GetBitnessName());
}

TEST(Architecture, TestsCanActOutTheOtherArchitecture)
{
    const wxString system = GetArchitectureName();
    {
        const ScopedArchitecture other("32 bit");
        EXPECT_EQ(GetArchitectureName(), "32 bit");
    }
    EXPECT_EQ(GetArchitectureName(), system);
}
