#include "platform/Architecture.h"

#include <wx/platinfo.h>
#include <wx/utils.h>

namespace
{
// A wxPlatformInfo object would give the same name, but making one on Linux also
// probes the distribution with external commands, which costs most of a second.
wxString SystemArchitectureName()
{
    return wxPlatformInfo::GetBitnessName(wxIsPlatform64Bit() ? wxBITNESS_64 : wxBITNESS_32);
}

ArchitectureNameSource g_architectureNameSource = SystemArchitectureName;
} // namespace

wxString GetArchitectureName()
{
    return g_architectureNameSource();
}

ArchitectureNameSource SetArchitectureNameSource(ArchitectureNameSource source)
{
    const ArchitectureNameSource previous = g_architectureNameSource;
    g_architectureNameSource = source ? source : SystemArchitectureName;
    return previous;
}
