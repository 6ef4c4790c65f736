#ifndef BMUNPACK_CORE_PACKINPUTSTREAM_H
#define BMUNPACK_CORE_PACKINPUTSTREAM_H

#include <wx/file.h>
#include <wx/stream.h>

#include <vector>

// Reads a pack file through a buffer of its own. The zip stream seeks to an absolute
// offset before every record it reads; wxBufferedInputStream drops its buffer on
// every such seek, while this stream keeps it whenever the offset lies inside it.
// Reads at least as large as the buffer go straight to the caller's memory. It
// behaves as wxFileInputStream does otherwise: end-of-file when nothing more can be
// read, a read error when the file cannot be read.
class PackInputStream : public wxInputStream
{
public:
    explicit PackInputStream(const wxString& path);

    bool IsOk() const override { return wxInputStream::IsOk() && m_file.IsOpened(); }
    bool IsSeekable() const override { return true; }
    wxFileOffset GetLength() const override { return m_length; }

    // Copies `size` bytes that stand at `offset` of the file into `out`, leaving the
    // read position where it was. False when the file holds fewer bytes there.
    bool PeekAt(wxFileOffset offset, void* out, size_t size);

    // Reading for the entries' data, which bypasses the toolkit's Read: that clears the
    // whole of `out` before it reads. ReadInto reads from where MoveTo (false for a
    // negative offset) or the last read left it, and gives fewer than `size` bytes
    // only at the end of the file or on a read error. The toolkit's read-back buffer,
    // which nothing fills on this stream, is not looked at.
    bool MoveTo(wxFileOffset offset);
    size_t ReadInto(void* out, size_t size);

protected:
    size_t OnSysRead(void* buffer, size_t size) override;
    wxFileOffset OnSysSeek(wxFileOffset pos, wxSeekMode mode) override;
    wxFileOffset OnSysTell() const override;

private:
    size_t ReadFile(wxFileOffset at, void* out, size_t size);

    wxFile m_file;
    wxFileOffset m_length = 0;
    wxFileOffset m_filePosition = 0; // where the file's own position stands
    std::vector<char> m_buffer;
    wxFileOffset m_bufferStart = 0; // file offset of the buffer's first byte
    size_t m_bufferLength = 0;      // bytes of the buffer that hold file data
    size_t m_bufferPosition = 0;    // read position inside the buffer
};

#endif
