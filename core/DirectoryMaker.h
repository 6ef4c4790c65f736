#ifndef BMUNPACK_CORE_DIRECTORYMAKER_H
#define BMUNPACK_CORE_DIRECTORYMAKER_H

#include <wx/string.h>

#include <set>

// The permission that directories are made with; the process's umask narrows it, as
// for the directories any other program makes.
constexpr int kDirectoryMode = 0777;

// Makes every missing directory level of `path`, walking down from its root as
// SplitDirectoryPath gives it, or from the working directory for a relative path; the
// last component is a level only when `path` ends with a separator. False at the first
// level that can be neither found nor made; the levels made before it stay.
bool MakeDirectoryTree(const wxString& path);

// Makes directory trees for one extraction run and remembers the ones it has made or
// found, so that a folder of a thousand files is tested and made once, not once per
// file. Nothing in a run removes a directory, so what it remembers stays true.
class DirectoryMaker
{
public:
    // As MakeDirectoryTree: every level of `path` exists afterwards, the last one only
    // when `path` ends with a separator.
    bool MakeTree(const wxString& path);

    // Makes every level of the directory that holds the file `target`; a level that
    // cannot be made shows up when the file is opened.
    void MakeParentOf(const wxString& target);

private:
    std::set<wxString> m_made; // without separators at the end
};

#endif
