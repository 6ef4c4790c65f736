#ifndef BMUNPACK_CORE_REPEATEDFOLDERS_H
#define BMUNPACK_CORE_REPEATEDFOLDERS_H

#include <wx/arrstr.h>

#include <map>
#include <vector>

// Which namings of the theme folders, in the descriptor's order, a run must extract
// so that the files on disk end as if every folder were extracted each time it is
// named, while no folder is extracted more than twice however often it is named.
// A folder is extracted where it is first named. Naming it again can change the files
// only by writing back those that other folders wrote over it since, and only its
// last naming decides what stays: there it is extracted again when any file has been
// written since its last extraction; every naming in between is passed over. Two
// names with the same levels ("Blue", "Blue/", "Blue\") name the same folder.
class RepeatedFolders
{
public:
    explicit RepeatedFolders(const wxArrayString& folders);

    // Whether the naming at `index` must be extracted, when the run has written
    // `filesWritten` files so far.
    bool MustExtract(size_t index, size_t filesWritten) const;

    // Records that the naming at `index` was extracted, after which the run had
    // written `filesWritten` files.
    void Extracted(size_t index, size_t filesWritten);

private:
    struct Folder
    {
        size_t lastNaming = 0;
        bool extracted = false;
        size_t filesWrittenAfter = 0; // when last extracted
    };

    std::map<wxString, Folder> m_folders; // by the folder's levels
    std::vector<Folder*> m_namings;       // the folder of each naming
};

#endif
