// The descriptor read: parse, shape test and scan of any bytes as the run reads them.
#include "core/PackageDescriptor.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartToolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PackageDescriptor descriptor;
    wxArrayString installedPacks;
    ParsePackageDescriptor(reinterpret_cast<const char*>(data), size, descriptor, installedPacks);
    return 0;
}
