#include "core/PackIndex.h"

#include "core/FileReplacement.h"

#include <algorithm>

namespace
{
constexpr size_t kNoEntry = size_t(-1);
// Small enough that the pieces of a large file, cleared, inflated, summed and written
// in turn, stay in the processor's cache between those steps.
constexpr size_t kCopyBufferSize = 64 * 1024;
} // namespace

PackIndex::PackIndex(const wxString& pack) : m_pack(pack), m_openEntry(kNoEntry) {}

bool PackIndex::ExtractFolder(const wxString& folder, const wxString& targetBase,
                              bool keepFullNames)
{
    if (m_reading == Reading::NotOpened)
        Open();
    const FolderSelection selection(folder, targetBase, keepFullNames);
    if (m_reading == Reading::Learning)
        return WalkAndLearn(selection);
    return ExtractLearnt(selection);
}

// The walk over the entries learnt so far, learning the rest on the way.
bool PackIndex::WalkAndLearn(const FolderSelection& selection)
{
    for (size_t index = 0; index < m_entries.size() || LearnNext(); ++index)
    {
        if (!ExtractEntry(index, selection))
            return false;
    }
    return m_reading == Reading::Complete;
}

// Every entry has been learnt and tested, so a walk would only skip the entries
// outside the folder before it ends where the learning ended.
bool PackIndex::ExtractLearnt(const FolderSelection& selection)
{
    for (size_t index : EntriesBelow(selection.FolderPath()))
    {
        if (!ExtractEntry(index, selection))
            return false;
    }
    return m_reading == Reading::Complete;
}

// The entries whose directory is the folder or lies below it, in the archive's order.
std::vector<size_t> PackIndex::EntriesBelow(const wxString& folderPath)
{
    if (m_byDirectory.empty())
    {
        for (size_t index = 0; index < m_entries.size(); ++index)
            m_byDirectory[m_entries[index].path.directory].push_back(index);
    }
    // Directories that begin with the folder's name are neighbours in the map; among
    // them, "Blue2" is not below "Blue".
    std::vector<size_t> found;
    for (auto it = m_byDirectory.lower_bound(folderPath);
         it != m_byDirectory.end() && it->first.StartsWith(folderPath); ++it)
    {
        const wxString& directory = it->first;
        if (directory.length() == folderPath.length() || directory[folderPath.length()] == '\\')
            found.insert(found.end(), it->second.begin(), it->second.end());
    }
    std::sort(found.begin(), found.end());
    return found;
}

void PackIndex::Open()
{
    m_reading = Reading::Broken;
    m_directoryFile = std::make_unique<PackInputStream>(m_pack);
    if (!m_directoryFile->IsOk())
        return;
    m_dataFile = std::make_unique<PackInputStream>(m_pack);
    if (!m_dataFile->IsOk())
        return;
    m_directory = std::make_unique<wxZipInputStream>(*m_directoryFile, m_names);
    m_reading = Reading::Learning;
}

// Learns the next entry of the central directory; false when there is none (the
// archive ended, cleanly or not) or when it fails its test.
bool PackIndex::LearnNext()
{
    if (m_reading != Reading::Learning)
        return false;
    std::unique_ptr<wxZipEntry> entry(m_directory->GetNextEntry());
    if (!entry)
    {
        // A damaged, truncated or non-zip pack ends the entries with a read error.
        m_reading =
            m_directory->GetLastError() == wxSTREAM_EOF ? Reading::Complete : Reading::Broken;
        return false;
    }
    const EntryPath path(entry->GetName(wxPATH_DOS));
    if (!entry->IsDir() && !TestFileEntry(*entry, path))
    {
        m_reading = Reading::Broken;
        return false;
    }
    m_entries.push_back(Entry{*entry, path});
    if (!entry->IsDir())
        m_openEntry = m_entries.size() - 1;
    return true;
}

// Every file entry must open, also outside the folder. The zip stream turns a name
// it cannot decode into an empty one. The data's extent is the larger of what the
// central directory and the local header give (entries must not share bytes), and no
// longer than the file, which keeps a size of up to 2^63 from overflowing the end.
bool PackIndex::TestFileEntry(const wxZipEntry& entry, const EntryPath& path)
{
    if (path.name.empty() || !m_entryData.Open(*m_dataFile, entry))
        return false;
    const wxFileOffset length =
        std::max({m_entryData.CompressedSize(), entry.GetCompressedSize(), wxFileOffset(0)});
    const wxFileOffset dataStart = m_entryData.DataStart();
    return m_ranges.Add(entry.GetOffset(), dataStart + std::min(length, m_dataFile->GetLength()));
}

// The stream that delivers the entry's data from its start; null when it cannot be
// opened.
wxInputStream* PackIndex::OpenData(size_t index)
{
    const bool standing = m_openEntry == index;
    m_openEntry = kNoEntry;
    if (standing || m_entryData.Open(*m_dataFile, m_entries[index].zip))
        return &m_entryData;
    return nullptr;
}

bool PackIndex::ExtractEntry(size_t index, const FolderSelection& selection)
{
    const Entry& entry = m_entries[index];
    if (!selection.Holds(entry.path))
        return true;
    const wxString target = selection.TargetOf(entry.path.name);
    if (entry.zip.IsDir())
        return m_directories.MakeTree(target);

    wxInputStream* data = OpenData(index);
    if (!data)
        return false;
    // A file's permission bits may lack the search bits that a directory needs, so
    // the directories above an extracted file are made like every other level.
    m_directories.MakeParentOf(target);
    m_copyBuffer.resize(kCopyBufferSize);
    if (!ReplaceFileWithEntry(*data, target, m_copyBuffer))
        return false;
    ++m_filesWritten;
    return true;
}
