#include "core/UnPackerCore.h"

#include "core/ArchiveEntry.h"
#include "core/DirectoryMaker.h"
#include "core/PackIndex.h"
#include "core/PackageDescriptor.h"
#include "core/RelativeName.h"
#include "core/RepeatedFolders.h"
#include "core/UnpackResult.h"

#include <wx/filefn.h>

namespace
{
const wxString kDescriptorName = "descriptor.bmd";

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
            wxMkdir(lvfFolder, kDirectoryMode);
    }
}

int InstallLvfFolder(PackIndex& pack, const PackageDescriptor& descriptor, wxString& lvfFolder)
{
    // Without the Documents folder the path would start at "//Brakmoor Software//":
    // the file-system root here, a network share on Windows.
    if (lvfFolder.empty())
        return ResultInvalidLvfFiles;
    // Both names are joined into the path: neither may lead it out of the Documents
    // folder.
    if (!IsSafeRelativeName(descriptor.packName) || !IsSafeRelativeName(descriptor.appName))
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
