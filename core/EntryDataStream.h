#ifndef BMUNPACK_CORE_ENTRYDATASTREAM_H
#define BMUNPACK_CORE_ENTRYDATASTREAM_H

#include "core/PackInputStream.h"

#include <wx/stream.h>
#include <wx/zipstrm.h>

#include <zlib.h>

#include <vector>

// The data of one entry of a pack, stored or deflated, read straight from the pack's
// file. The toolkit's zip stream clears every buffer it is handed at each of its
// levels, and checks with zlib's checksum; the two took more time than the inflating.
// - An entry is read by its local header's sizes and checksum, as the toolkit's zip
//   stream reads it, with the sizes of a ZIP64 field where the header sends there.
// - An entry whose checksum and sizes follow its data (the "sums follow" flag,
//   written by tools that cannot seek back) is read by the central directory's: its
//   local header holds zeros there, or a ZIP64 field of zeros.
// - A clean end of the data (exactly its length, with its checksum) is end-of-file;
//   any damage is a read error, logged as the toolkit logs it. Never more than one
//   byte beyond the length is produced: that byte already shows the damage.
// One stream serves entry after entry.
class EntryDataStream : public wxInputStream
{
public:
    EntryDataStream() = default;
    EntryDataStream(const EntryDataStream&) = delete;
    EntryDataStream& operator=(const EntryDataStream&) = delete;
    ~EntryDataStream() override;

    // Reads the local header of `entry`, an entry of the central directory of the
    // pack that `pack` reads, and stands at the start of its data, which is then read
    // from `pack`; `pack` must not be moved until it has been read. False when no
    // whole local header stands at the entry's offset. An entry that cannot be read
    // (a method other than stored and deflated, a stored entry whose two sizes
    // differ) opens, and fails its first read, as with the toolkit.
    bool Open(PackInputStream& pack, const wxZipEntry& entry);

    // Where the entry's data starts in the pack, and how many bytes of it are read.
    wxFileOffset DataStart() const { return m_dataStart; }
    wxFileOffset CompressedSize() const { return m_compressedSize; }

    wxFileOffset GetLength() const override { return m_size; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override;
    wxFileOffset OnSysTell() const override { return m_produced; }

private:
    bool StartData();
    bool ResetInflater();
    size_t ReadStored(void* buffer, size_t size, bool& dataEnded);
    size_t ReadDeflated(void* buffer, size_t size, bool& dataEnded);
    bool Inflate(bool& dataEnded);
    bool RefillInput();
    void Finish(); // judges the data once it has ended
    void Fail();

    PackInputStream* m_pack = nullptr;
    wxString m_name; // for the log
    unsigned m_method = 0;
    bool m_started = false; // the first read has looked at the method
    bool m_deflated = false;
    wxFileOffset m_dataStart = 0;
    wxFileOffset m_compressedSize = 0;
    wxFileOffset m_size = 0;     // uncompressed
    wxFileOffset m_unread = 0;   // compressed bytes of the pack not yet taken
    wxFileOffset m_produced = 0; // uncompressed bytes delivered so far
    wxUint32 m_crc = 0;
    wxUint32 m_expectedCrc = 0;
    bool m_ended = false;         // the data ended and was judged
    bool m_inflaterReady = false; // m_inflater has been initialised
    z_stream m_inflater{};
    std::vector<unsigned char> m_input;
};

#endif
