#include "core/EntryDataStream.h"

#include "core/Crc32.h"
#include "core/LocalHeader.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <climits>

namespace
{
// As large as the pack's buffer: the pack then reads the deflated data straight
// into it, with one system call for each piece.
constexpr size_t kInputSize = 64 * 1024;
} // namespace

EntryDataStream::~EntryDataStream()
{
    if (m_inflaterReady)
        inflateEnd(&m_inflater);
}

bool EntryDataStream::Open(PackInputStream& pack, const wxZipEntry& entry)
{
    m_pack = &pack;
    m_produced = 0;
    m_crc = 0;
    m_started = false;
    m_ended = true;
    m_lasterror = wxSTREAM_READ_ERROR;
    LocalHeader local;
    if (!ReadLocalHeader(pack, entry.GetOffset(), local) || !pack.MoveTo(local.dataStart))
        return false;

    const bool sumsFollow = ((entry.GetFlags() | local.flags) & wxZIP_SUMS_FOLLOW) != 0;
    m_name = entry.GetName();
    m_method = local.method;
    m_dataStart = local.dataStart;
    m_compressedSize = sumsFollow ? entry.GetCompressedSize() : local.compressedSize;
    m_size = sumsFollow ? entry.GetSize() : local.size;
    m_expectedCrc = sumsFollow ? entry.GetCrc() : local.crc;
    m_unread = m_compressedSize;
    m_ended = false;
    m_lasterror = wxSTREAM_NO_ERROR;
    return true;
}

// The toolkit, too, looks at the method only when the data is first read, so an
// entry that no extraction reads may be of any method.
bool EntryDataStream::StartData()
{
    m_started = true;
    if (m_size < 0 || m_compressedSize < 0)
        return false;
    switch (m_method)
    {
    case wxZIP_METHOD_STORE:
        m_deflated = false;
        if (m_compressedSize == m_size)
            return true;
        wxLogError(_("reading zip stream (entry %s): bad length"), m_name);
        return false;
    case wxZIP_METHOD_DEFLATE:
        m_deflated = true;
        return ResetInflater();
    default:
        wxLogError(_("unsupported Zip compression method"));
        return false;
    }
}

bool EntryDataStream::ResetInflater()
{
    if (!m_inflaterReady)
    {
        if (inflateInit2(&m_inflater, -MAX_WBITS) != Z_OK)
            return false;
        m_inflaterReady = true;
        m_input.resize(kInputSize);
    }
    else if (inflateReset(&m_inflater) != Z_OK)
    {
        return false;
    }
    m_inflater.avail_in = 0;
    return true;
}

size_t EntryDataStream::OnSysRead(void* buffer, size_t size)
{
    if (m_ended)
        return 0;
    if (!m_started && !StartData())
    {
        Fail();
        return 0;
    }
    bool dataEnded = false;
    const size_t count =
        m_deflated ? ReadDeflated(buffer, size, dataEnded) : ReadStored(buffer, size, dataEnded);
    m_crc = UpdateCrc32(m_crc, buffer, count);
    m_produced += wxFileOffset(count);
    if (dataEnded)
        Finish();
    return count;
}

size_t EntryDataStream::ReadStored(void* buffer, size_t size, bool& dataEnded)
{
    const size_t wanted = size_t(std::min(wxFileOffset(size), m_unread));
    const size_t got = m_pack->ReadInto(buffer, wanted);
    m_unread -= wxFileOffset(got);
    if (got < wanted)
    {
        wxLogError(_("reading zip stream (entry %s): bad length"), m_name);
        Fail();
    }
    else
    {
        dataEnded = m_unread == 0;
    }
    return got;
}

size_t EntryDataStream::ReadDeflated(void* buffer, size_t size, bool& dataEnded)
{
    const wxFileOffset room = m_size - m_produced + 1;
    m_inflater.next_out = static_cast<Bytef*>(buffer);
    m_inflater.avail_out = uInt(std::min({wxFileOffset(size), room, wxFileOffset(UINT_MAX)}));
    while (m_inflater.avail_out > 0 && !dataEnded)
    {
        if (!Inflate(dataEnded))
        {
            Fail();
            break;
        }
    }
    const size_t count = size_t(m_inflater.next_out - static_cast<Bytef*>(buffer));
    if (m_produced + wxFileOffset(count) > m_size)
    {
        wxLogError(_("reading zip stream (entry %s): bad length"), m_name);
        dataEnded = false;
        Fail();
    }
    return count;
}

// One step of the inflater, with more input when it has none. Without further input,
// an inflater that cannot go on reports no progress: the data ended before its
// deflated stream did.
bool EntryDataStream::Inflate(bool& dataEnded)
{
    if (m_inflater.avail_in == 0 && m_unread > 0 && !RefillInput())
    {
        wxLogError(_("Can't read inflate stream: unexpected EOF in underlying stream."));
        return false;
    }
    const int status = inflate(&m_inflater, Z_NO_FLUSH);
    if (status == Z_STREAM_END)
    {
        dataEnded = true;
        return true;
    }
    if (status == Z_OK)
        return true;
    if (status == Z_BUF_ERROR)
        wxLogError(_("Can't read inflate stream: unexpected EOF in underlying stream."));
    else
        wxLogError(_("Can't read from inflate stream: %s"),
                   m_inflater.msg ? wxString(m_inflater.msg)
                                  : wxString::Format(_("zlib error %d"), status));
    return false;
}

bool EntryDataStream::RefillInput()
{
    const size_t wanted = size_t(std::min(wxFileOffset(m_input.size()), m_unread));
    const size_t got = m_pack->ReadInto(m_input.data(), wanted);
    m_unread -= wxFileOffset(got);
    m_inflater.next_in = m_input.data();
    m_inflater.avail_in = uInt(got);
    return got == wanted;
}

void EntryDataStream::Finish()
{
    m_ended = true;
    m_lasterror = wxSTREAM_READ_ERROR;
    if (m_produced != m_size)
        wxLogError(_("reading zip stream (entry %s): bad length"), m_name);
    else if (m_crc != m_expectedCrc)
        wxLogError(_("reading zip stream (entry %s): bad crc"), m_name);
    else
        m_lasterror = wxSTREAM_EOF;
}

void EntryDataStream::Fail()
{
    m_ended = true;
    m_lasterror = wxSTREAM_READ_ERROR;
}
