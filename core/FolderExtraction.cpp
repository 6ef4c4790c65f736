#include "core/FolderExtraction.h"

#include "core/DirectoryPath.h"
#include "core/PackIndex.h"

#include <wx/filefn.h>

namespace
{
constexpr int kDirectoryMode = 0777;
}

bool MakeDirectoryTree(const wxString& path)
{
    const DirectoryPath split = SplitDirectoryPath(path);
    wxString running = split.root;
    for (const wxString& level : split.levels)
    {
        running += level + wxFILE_SEP_PATH;
        if (!wxDirExists(running) && !wxMkdir(running, kDirectoryMode))
            return false;
    }
    return true;
}

bool ExtractArchiveFolder(const wxString& pack, const wxString& folder, const wxString& targetBase,
                          bool keepFullNames)
{
    PackIndex index(pack);
    return index.ExtractFolder(folder, targetBase, keepFullNames);
}
