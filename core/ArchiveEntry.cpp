#include "core/ArchiveEntry.h"

#include "core/EntryDataStream.h"
#include "core/PackInputStream.h"
#include "core/ZipNameConv.h"

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace
{
// An entry is read into memory whole, and the only entry read so is the
// descriptor, whose values are then held at four bytes a character. An honest
// descriptor of 100,000 themes takes about 10 MiB; a longer entry, whatever the
// archive's headers claim, is refused before anything is allocated, which keeps the
// whole install of any pack under 256 MB.
constexpr wxFileOffset kMaxCopiedLength = 12 * 1024 * 1024;

// One entry of a pack, opened for reading. The archive is walked directly rather
// than through the virtual file system: its location syntax trips over "#", "%" and
// ":" in a pack's path, its catalogue decodes names by the locale and leaks entries
// whose names repeat. Names are decoded as in folder extraction and compared in the
// archive's internal form ("/" between levels); the first file entry of that name is
// the one read.
class OpenedEntry
{
public:
    OpenedEntry(const wxString& pack, const wxString& entry) : m_file(pack), m_zip(m_file, m_names)
    {
        if (!m_file.IsOk() || !m_zip.IsOk())
            return;
        const wxString wanted = wxZipEntry::GetInternalName(entry, wxPATH_UNIX);
        for (std::unique_ptr<wxZipEntry> found(m_zip.GetNextEntry()); found;
             found.reset(m_zip.GetNextEntry()))
        {
            if (!found->IsDir() && found->GetInternalName() == wanted)
            {
                // The zip stream has read all it will read of the file.
                m_open = m_data.Open(m_file, *found);
                return;
            }
        }
    }

    bool IsOpen() const { return m_open; }
    wxInputStream& Stream() { return m_data; }

private:
    PackInputStream m_file;
    ZipNameConv m_names;
    wxZipInputStream m_zip;
    EntryDataStream m_data;
    bool m_open = false;
};

// The opened entry's length, when it fits the callers' 32-bit lengths.
bool LengthOf(OpenedEntry& opened, int& length)
{
    const wxFileOffset found = opened.Stream().GetLength();
    if (found < 0 || found > INT_MAX)
        return false;
    length = static_cast<int>(found);
    return true;
}

// An entry's length and checksum are checked only when a read meets the end of its
// data, so one more byte is asked for after the whole length. The reads never go
// past `size`, whatever the data holds.
bool ReadWhole(wxInputStream& stream, unsigned char* buffer, int size)
{
    const size_t wanted = static_cast<size_t>(size);
    const size_t got = stream.Read(buffer, wanted).LastRead();
    if (got < wanted)
    {
        std::memset(buffer + got, 0, wanted - got);
        return false;
    }
    unsigned char beyond;
    return stream.Read(&beyond, 1).LastRead() == 0 && stream.GetLastError() == wxSTREAM_EOF;
}

bool WriteWholeFile(const wxString& destination, const unsigned char* bytes, int size)
{
    wxFileOutputStream out(destination);
    if (!out.IsOk())
        return false;
    const size_t wanted = static_cast<size_t>(size);
    return out.Write(bytes, wanted).LastWrite() == wanted && out.Close();
}
} // namespace

bool ReadArchiveEntry(const wxString& pack, const wxString& entry, unsigned char* buffer, int* size)
{
    OpenedEntry opened(pack, entry);
    int length = 0;
    if (!opened.IsOpen() || !LengthOf(opened, length))
        return false;
    if (buffer && (length != *size || !ReadWhole(opened.Stream(), buffer, *size)))
        return false;
    *size = length;
    return true;
}

// One open serves the measuring and the reading: each open walks the archive's
// directory up to the entry.
bool ReadWholeArchiveEntry(const wxString& pack, const wxString& entry, ArchiveEntryBytes& bytes)
{
    OpenedEntry opened(pack, entry);
    int length = 0;
    if (!opened.IsOpen() || !LengthOf(opened, length) || length > kMaxCopiedLength)
        return false;

    // An allocation that fails is a failed read, not an exception.
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[length]);
    if (!buffer || !ReadWhole(opened.Stream(), buffer.get(), length))
        return false;
    bytes.data = std::move(buffer);
    bytes.length = length;
    return true;
}

bool ExtractArchiveEntry(const wxString& pack, const wxString& entry, const wxString& destination)
{
    ArchiveEntryBytes bytes;
    return ReadWholeArchiveEntry(pack, entry, bytes) &&
           WriteWholeFile(destination, bytes.data.get(), bytes.length);
}
