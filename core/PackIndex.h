#ifndef BMUNPACK_CORE_PACKINDEX_H
#define BMUNPACK_CORE_PACKINDEX_H

#include "core/DirectoryMaker.h"
#include "core/EntryDataStream.h"
#include "core/EntryRanges.h"
#include "core/FolderSelection.h"
#include "core/PackInputStream.h"
#include "core/ZipNameConv.h"

#include <wx/zipstrm.h>

#include <deque>
#include <map>
#include <memory>
#include <vector>

// One pack, read once for all the folders that a run extracts from it. Each
// extraction behaves exactly like a walk of its own over every entry of the archive,
// in the archive's order (see ExtractArchiveFolder): every file entry is opened and
// tested, damage anywhere ends it at the entry that shows it, and the entries of the
// folder are written in order. The walk over the central directory and the tests of
// the entries are done once, by the first extraction that reaches them, and
// remembered; later extractions repeat only the reading and writing of their own
// entries, found through the entries' directories once every entry has been learnt.
class PackIndex
{
public:
    explicit PackIndex(const wxString& pack);
    PackIndex(const PackIndex&) = delete;
    PackIndex& operator=(const PackIndex&) = delete;

    // As ExtractArchiveFolder for this pack.
    bool ExtractFolder(const wxString& folder, const wxString& targetBase, bool keepFullNames);

    // How many files the extractions so far have written.
    size_t FilesWritten() const { return m_filesWritten; }

private:
    struct Entry
    {
        wxZipEntry zip;
        EntryPath path;
    };
    enum class Reading
    {
        NotOpened,
        Learning, // entries remain to be learnt
        Complete, // the archive's entries ended cleanly
        Broken    // the pack cannot be opened or read on, or an entry failed its test
    };

    void Open();
    bool WalkAndLearn(const FolderSelection& selection);
    bool ExtractLearnt(const FolderSelection& selection);
    std::vector<size_t> EntriesBelow(const wxString& folderPath);
    bool LearnNext();
    bool TestFileEntry(const wxZipEntry& entry, const EntryPath& path);
    wxInputStream* OpenData(size_t index);
    bool ExtractEntry(size_t index, const FolderSelection& selection);

    wxString m_pack;
    ZipNameConv m_names; // the zip stream refers to it
    // The central directory and the entries' data are read through streams of their
    // own, so that each reads its part of the file in order through its buffer.
    std::unique_ptr<PackInputStream> m_directoryFile;
    std::unique_ptr<PackInputStream> m_dataFile;
    std::unique_ptr<wxZipInputStream> m_directory;
    EntryDataStream m_entryData;
    Reading m_reading = Reading::NotOpened;
    std::deque<Entry> m_entries; // learnt so far, in the archive's order; never moved
    size_t m_openEntry;          // the entry m_entryData stands at, unread
    // The learnt entries by directory (EntryPath::directory), in the archive's order.
    std::map<wxString, std::vector<size_t>> m_byDirectory;
    EntryRanges m_ranges;
    DirectoryMaker m_directories;
    std::vector<char> m_copyBuffer;
    size_t m_filesWritten = 0;
};

#endif
