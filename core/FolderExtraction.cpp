#include "core/FolderExtraction.h"

#include "core/PackIndex.h"

bool ExtractArchiveFolder(const wxString& pack, const wxString& folder, const wxString& targetBase,
                          bool keepFullNames)
{
    PackIndex index(pack);
    return index.ExtractFolder(folder, targetBase, keepFullNames);
}
