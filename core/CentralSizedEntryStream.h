#ifndef BMUNPACK_CORE_CENTRALSIZEDENTRYSTREAM_H
#define BMUNPACK_CORE_CENTRALSIZEDENTRYSTREAM_H

#include <wx/stream.h>
#include <wx/zipstrm.h>

#include <zlib.h>

#include <vector>

// The data of a zip entry whose checksum and sizes follow its data (the "sums follow"
// flag, written by tools that cannot seek back), read by the sizes and checksum of
// the central directory. The toolkit's zip stream reads such an entry by its local
// header, which holds zeros there or a ZIP64 field of zeros: it takes a stored entry
// to be empty and cuts a ZIP64 one short, and it reads the data descriptor's 64-bit
// sizes as 32-bit ones.
// Like the toolkit's stream, it reports a clean end of the data (exactly the length
// the central directory gives, with its checksum) as end-of-file and any damage as a
// read error. One stream serves entry after entry.
class CentralSizedEntryStream : public wxInputStream
{
public:
    CentralSizedEntryStream() = default;
    CentralSizedEntryStream(const CentralSizedEntryStream&) = delete;
    CentralSizedEntryStream& operator=(const CentralSizedEntryStream&) = delete;
    ~CentralSizedEntryStream() override;

    // Whether `entry` (as the central directory gives it) must be read this way.
    static bool IsNeededFor(const wxZipEntry& entry);

    // Positions on the data of `entry`, an entry of the central directory of the
    // archive that `pack` reads; the data is then read from `pack`, which must not be
    // moved until it has been read. False when the local header cannot be read, or the
    // entry is neither stored nor deflated, or a stored entry's two sizes differ.
    bool Open(wxInputStream& pack, const wxZipEntry& entry);

    wxFileOffset GetLength() const override { return m_size; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override;
    wxFileOffset OnSysTell() const override { return m_produced; }

private:
    bool SkipLocalHeader(const wxZipEntry& entry);
    bool ResetInflater();
    size_t ReadStored(void* buffer, size_t size, bool& dataEnded);
    size_t ReadDeflated(void* buffer, size_t size, bool& dataEnded);
    bool RefillInput();
    void Finish(); // judges the data once it has ended
    void Fail();

    wxInputStream* m_pack = nullptr;
    bool m_deflated = false;
    wxFileOffset m_size = 0;     // uncompressed, as the central directory says
    wxFileOffset m_unread = 0;   // compressed bytes of the pack not yet taken
    wxFileOffset m_produced = 0; // uncompressed bytes delivered so far
    uLong m_crc = 0;
    uLong m_expectedCrc = 0;
    bool m_ended = false;         // the data ended and was judged
    bool m_inflaterReady = false; // m_inflater has been initialised
    z_stream m_inflater{};
    std::vector<unsigned char> m_input;
};

#endif
