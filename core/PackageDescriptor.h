#ifndef BMUNPACK_CORE_PACKAGEDESCRIPTOR_H
#define BMUNPACK_CORE_PACKAGEDESCRIPTOR_H

#include "core/PackageDescriptorValues.h"
#include "core/PackageVersion.h" // ConvertPackageVersion, how package_version is read

#include <wx/arrstr.h>
#include <wx/string.h>

// Reads the descriptor file `path` into `descriptor`, appending one entry per theme
// (its prefix followed by its name) to `installedPacks`; nodes and values are read as
// DescriptorBuilder says, in time and memory linear in the file.
// False, with nothing changed, when the file:
// - does not open or cannot be read;
// - is not well-formed XML (the error is logged with its line number);
// - nests elements more than DescriptorBuilder::kMaxDepth deep, or lists more than
//   DescriptorBuilder::kMaxListed themes or theme folders (logged the same way);
// - has no root element "root" whose first node is the element "pack".
bool ReadPackageDescriptor(const wxString& path, PackageDescriptor& descriptor,
                           wxArrayString& installedPacks);

// As ReadPackageDescriptor, for a descriptor already held in memory: the `length`
// bytes at `bytes`.
bool ParsePackageDescriptor(const char* bytes, size_t length, PackageDescriptor& descriptor,
                            wxArrayString& installedPacks);

#endif
