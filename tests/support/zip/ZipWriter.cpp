#include "tests/support/zip/ZipWriter.h"

#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <memory>

namespace
{
// The file type bits of a Unix mode.
constexpr wxUint32 kFileTypeBits = 0170000;

// The zip "names are UTF-8" flag can only be set from inside the entry class.
class WrittenEntry : public wxZipEntry
{
public:
    using wxZipEntry::wxZipEntry;
    void SetUtf8Flag() { SetFlags(GetFlags() | wxZIP_LANG_ENC_UTF8); }
};

std::unique_ptr<WrittenEntry> MakeEntry(const PackEntry& e)
{
    auto entry = std::make_unique<WrittenEntry>();
    // Latin-1 maps every byte to one character and back, so names keep their bytes.
    // They are taken as given on every platform: on Windows the native form would turn
    // "\\" into "/" and drop a drive letter.
    entry->SetName(wxString(e.name.data(), wxConvISO8859_1, e.name.size()), wxPATH_UNIX);
    if (e.mode >= 0)
    {
        entry->SetSystemMadeBy(wxZIP_SYSTEM_UNIX);
        entry->SetMode(e.mode);
        // SetMode takes the permission bits only: a file type such as a link's goes in
        // as given.
        const wxUint32 type = static_cast<wxUint32>(e.mode) & kFileTypeBits;
        if (type != 0)
        {
            const wxUint32 kept = entry->GetExternalAttributes() & ~(kFileTypeBits << 16);
            entry->SetExternalAttributes(kept | type << 16);
        }
    }
    if (e.isDir)
        entry->SetIsDir();
    if (e.stored)
        entry->SetMethod(wxZIP_METHOD_STORE);
    if (e.utf8Flag)
        entry->SetUtf8Flag();
    return entry;
}
} // namespace

std::string ZipArchive(const std::vector<PackEntry>& entries)
{
    if (entries.empty())
        return std::string("PK\x05\x06", 4) + std::string(18, '\0');

    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory, -1, wxConvISO8859_1);
        for (const PackEntry& e : entries)
        {
            zip.PutNextEntry(MakeEntry(e).release());
            if (!e.isDir)
                zip.Write(e.data.data(), e.data.size());
        }
        zip.Close();
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}
