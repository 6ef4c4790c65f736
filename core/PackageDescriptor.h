#ifndef BMUNPACK_CORE_PACKAGEDESCRIPTOR_H
#define BMUNPACK_CORE_PACKAGEDESCRIPTOR_H

#include "core/PackageDescriptorValues.h"
#include "core/PackageVersion.h" // ConvertPackageVersion, how package_version is read

#include <wx/arrstr.h>

#include <cstddef>

// Reads the descriptor held in the `length` bytes at `bytes` into `descriptor`,
// appending one entry per theme (its prefix followed by its name) to
// `installedPacks`; nodes and values are read as DescriptorBuilder says, in time and
// memory linear in the document.
// False, with nothing changed, when the document:
// - is not well-formed XML (the error is logged with its line number);
// - nests elements more than DescriptorBuilder::kMaxDepth deep, or lists more than
//   DescriptorBuilder::kMaxListed themes or theme folders (logged the same way);
// - has no root element "root" whose first node is the element "pack".
bool ParsePackageDescriptor(const char* bytes, size_t length, PackageDescriptor& descriptor,
                            wxArrayString& installedPacks);

#endif
