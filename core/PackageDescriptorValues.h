#ifndef BMUNPACK_CORE_PACKAGEDESCRIPTORVALUES_H
#define BMUNPACK_CORE_PACKAGEDESCRIPTORVALUES_H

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

#endif
