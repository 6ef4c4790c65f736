#ifndef BMUNPACK_CORE_PACKAGEDESCRIPTOR_H
#define BMUNPACK_CORE_PACKAGEDESCRIPTOR_H

#include <wx/arrstr.h>
#include <wx/string.h>

// The values a pack's descriptor gives the unpacking run.
struct PackageDescriptor
{
    wxString minVersion;        // appversion_major: lowest accepted installed version
    wxString maxVersion;        // appversion_minor: highest accepted installed version
    double packageVersion = 0;  // package_version: the pack format's version
    wxString packName;          // packname: a level of the LVF folder path
    wxString appName;           // appname: the level below it
    wxString outputLvfFolder;   // output_lvf_folder: empty when the pack has no LVF folder
    wxArrayString themeFolders; // every theme_folder of every theme, in document order
};

// Reads the descriptor file `path` and tests its shape: a root element "root" whose
// first node is the element "pack". False when the file does not open, is not
// well-formed XML, nests elements more than DescriptorParser::kMaxDepth deep, or has
// another shape; nothing is changed then. Otherwise fills `descriptor` from the
// children of "pack" and appends one entry per theme (its prefix followed by its
// name) to `installedPacks`.
// Nodes are as the framework's XML document gives them when loaded with every node:
// processing instructions and runs of text that are all white space do not count as
// nodes of the descriptor, and a value is the whole content of its element's first
// node. Time and memory grow linearly with the file.
bool ReadPackageDescriptor(const wxString& path, PackageDescriptor& descriptor,
                           wxArrayString& installedPacks);

// As ReadPackageDescriptor, for a descriptor already held in memory: the `length`
// bytes at `bytes`.
bool ParsePackageDescriptor(const char* bytes, size_t length, PackageDescriptor& descriptor,
                            wxArrayString& installedPacks);

// The number at the start of `text` after leading white space: an optional sign,
// digits with at most one ".", and an optional exponent, always with "." as the
// decimal point. The rest of the text is ignored; 0 when it does not begin so.
double ConvertPackageVersion(const wxString& text);

#endif
