#include "core/UnPackerCore.h"

#include "core/ArchiveEntry.h"
#include "core/PackIndex.h"
#include "core/PackageDescriptor.h"
#include "core/RepeatedFolders.h"
#include "core/UnpackResult.h"

#include <wx/filefn.h>
#include <wx/tokenzr.h>

namespace
{
const wxString kDescriptorName = "descriptor.bmd";

bool StartsWithDrive(const wxString& name)
{
    return name.length() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// A name from the pack that becomes one level of the LVF folder path: it must not be
// absolute or climb out with a ".." component.
bool IsRelativeName(const wxString& name)
{
    if (name.StartsWith("/") || name.StartsWith("\\") || StartsWithDrive(name))
        return false;
    wxStringTokenizer components(name, "/\\");
    while (components.HasMoreTokens())
    {
        if (components.GetNextToken() == "..")
            return false;
    }
    return true;
}

// Extends `lvfFolder` level by level; a level that cannot be made is left to the
// extraction that follows to notice.
void MakeLvfLevels(wxString& lvfFolder, const PackageDescriptor& descriptor)
{
    const wxString pieces[] = {"//Brakmoor Software//", "Lumivane//", "Theme Graphics//",
                               descriptor.packName + "//", descriptor.appName + "//"};
    for (const wxString& piece : pieces)
    {
        lvfFolder += piece;
        if (!wxDirExists(lvfFolder))
            wxMkdir(lvfFolder, 0777);
    }
}

int InstallLvfFolder(PackIndex& pack, const PackageDescriptor& descriptor, wxString& lvfFolder)
{
    // Without the Documents folder the path would start at "//Brakmoor Software//":
    // the file-system root here, a network share on Windows.
    if (lvfFolder.empty())
        return ResultInvalidLvfFiles;
    if (!IsRelativeName(descriptor.packName) || !IsRelativeName(descriptor.appName))
        return ResultInvalidLvfFiles;

    MakeLvfLevels(lvfFolder, descriptor);
    if (!pack.ExtractFolder(descriptor.outputLvfFolder, lvfFolder, false))
        return ResultInvalidLvfFiles;
    return ResultInstalledWithLvf;
}
} // namespace

int UnPackerCore::Unpack(const wxString& packPath, wxArrayString& installedPacks,
                         wxArrayString& /*spareList*/, wxString& themesPath, wxString& lvfFolder)
{
    if (!GetThemesPath(themesPath))
        return ResultInvalidRegistryKey;
    GetDocumentsFolder(lvfFolder);
    if (!wxDirExists(themesPath))
        return ResultInvalidPathKey;

    // Parsed from the bytes read out of the pack: nothing is written to the working
    // directory, which may hold a file of the user's by that name or be read-only.
    PackageDescriptor descriptor;
    {
        ArchiveEntryBytes bytes;
        if (!ReadWholeArchiveEntry(packPath, kDescriptorName, bytes))
            return ResultInvalidArchive;
        if (!ParsePackageDescriptor(reinterpret_cast<const char*>(bytes.data.get()),
                                    static_cast<size_t>(bytes.length), descriptor, installedPacks))
            return ResultInvalidXml;
    }

    if (!CheckAppVersion(descriptor.minVersion, descriptor.maxVersion))
        return ResultInvalidAppVersion;
    if (!IsPackageVersionSupported(descriptor.packageVersion))
        return ResultInvalidPackageVersion;

    // Every folder is extracted as by a walk of its own; the pack is read once. A
    // descriptor that names one folder a hundred thousand times would keep the install
    // busy for minutes if each naming were extracted; only those that can change the
    // files on disk are.
    PackIndex pack(packPath);
    RepeatedFolders repeats(descriptor.themeFolders);
    for (size_t index = 0; index < descriptor.themeFolders.size(); ++index)
    {
        if (!repeats.MustExtract(index, pack.FilesWritten()))
            continue;
        if (!pack.ExtractFolder(descriptor.themeFolders[index], themesPath, false))
            return ResultInvalidArchive;
        repeats.Extracted(index, pack.FilesWritten());
    }
    if (descriptor.outputLvfFolder.empty())
        return ResultInstalled;
    return InstallLvfFolder(pack, descriptor, lvfFolder);
}
