#include "core/FileReplacement.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#ifdef __WINDOWS__
#include <io.h>
#else
#include <unistd.h>
#endif

#ifdef __WINDOWS__
#include <wx/msw/wrapwin.h>
#endif

#ifndef O_BINARY
#define O_BINARY 0
#endif
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif

namespace
{
// Opening for appending tests exactly what an overwrite needs (write access to a
// file, not a directory) and leaves the file as it is; the toolkit logs a refusal.
bool CanOverwrite(const wxString& target)
{
    wxFile probe;
    return probe.Open(target, wxFile::write_append);
}

// As wxFile::Create without overwriting, but silent: a file that already stands there
// is the caller's business, not an error to log.
bool CreateQuietly(const wxString& path, wxFile& file)
{
    const int descriptor = wxOpen(path, O_BINARY | O_WRONLY | O_CREAT | O_EXCL, wxS_DEFAULT);
    if (descriptor < 0)
        return false;
    file.Attach(descriptor);
    return true;
}

// A name that no entry of a pack is likely to hold, made afresh (never opened over an
// existing file). Silent: a folder that takes no new files is met by writing in place.
bool CreateTemporaryBeside(const wxString& target, wxString& temporary, wxFile& file)
{
    static const unsigned long process = wxGetProcessId();
    static unsigned long counter = 0;
    const size_t separator = target.find_last_of("\\/");
    const wxString folder = separator == wxString::npos ? wxString() : target.Left(separator + 1);
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        temporary = folder + wxString::Format(".bmunpack-%lu-%lu.part", process, ++counter);
        if (CreateQuietly(temporary, file))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Puts `from` in the place of `target` in one step. A rename on Windows does not
// replace an existing file, and the toolkit would then copy the data over it instead.
bool MoveOver(const wxString& from, const wxString& target)
{
#ifdef __WINDOWS__
    return ::MoveFileExW(from.wc_str(), target.wc_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
    return wxRenameFile(from, target, true);
#endif
}

// How much to ask of the stream next: one byte more than the entry should still
// hold, so that a whole entry usually comes in one read that also meets its end (and
// the checks of length and checksum). The toolkit's streams clear as much of the
// buffer as is asked for before every read: asking for the whole buffer would clear
// 256 KiB twice for each small file.
size_t NextReadSize(const wxInputStream& data, wxFileOffset copied, size_t bufferSize)
{
    const wxFileOffset length = data.GetLength();
    if (length == wxInvalidOffset || length < copied)
        return bufferSize;
    return size_t(std::min<wxFileOffset>(length - copied + 1, wxFileOffset(bufferSize)));
}

// The zip stream reports a clean end of the data (length and checksum right) as
// end-of-file and any damage as a read error.
bool CopyEntryData(wxInputStream& data, wxFile& file, std::vector<char>& buffer)
{
    wxFileOffset copied = 0;
    for (;;)
    {
        const size_t request = NextReadSize(data, copied, buffer.size());
        const size_t got = data.Read(buffer.data(), request).LastRead();
        if (got == 0)
            break;
        if (file.Write(buffer.data(), got) != got)
            return false;
        copied += wxFileOffset(got);
    }
    return data.GetLastError() == wxSTREAM_EOF;
}

// The file was made afresh at the target (never through a link), so nothing can be
// lost: it is removed again when its data fails.
bool FillNewFile(wxInputStream& data, wxFile& file, const wxString& target,
                 std::vector<char>& buffer)
{
    if (CopyEntryData(data, file, buffer) && file.Close())
        return true;
    file.Close();
    wxRemoveFile(target);
    return false;
}

bool WriteNewFile(wxInputStream& data, const wxString& target, std::vector<char>& buffer)
{
    wxFile file;
    if (!file.Create(target, false, wxS_DEFAULT))
        return false;
    return FillNewFile(data, file, target, buffer);
}

bool CutTo(wxFile& file, wxFileOffset length)
{
#ifdef __WINDOWS__
    return _chsize_s(file.fd(), length) == 0;
#else
    return ftruncate(file.fd(), off_t(length)) == 0;
#endif
}

// The folder takes no new file beside the target, but the target itself may be
// written: it is overwritten where it stands, as a plain overwrite would. An entry
// that the first read takes whole (most do) is checked before the file is touched, so
// damage leaves the file as it was; damage found later, or a failed write, leaves it
// holding the new data up to that point and the rest of the old.
bool OverwriteInPlace(wxInputStream& data, const wxString& target, std::vector<char>& buffer)
{
    // Never through a link: one that cannot be replaced is not written at all.
    const int descriptor = wxOpen(target, O_BINARY | O_WRONLY | O_NOFOLLOW, 0);
    if (descriptor < 0)
    {
        wxLogSysError(_("can't open file '%s'"), target);
        return false;
    }
    wxFile file(descriptor);
    wxFileOffset copied = 0;
    for (;;)
    {
        const size_t request = NextReadSize(data, copied, buffer.size());
        const size_t got = data.Read(buffer.data(), request).LastRead();
        const wxStreamError state = data.GetLastError();
        if (state != wxSTREAM_NO_ERROR && state != wxSTREAM_EOF)
            return false;
        if (got == 0)
            break;
        if (file.Write(buffer.data(), got) != got)
            return false;
        copied += wxFileOffset(got);
    }
    return CutTo(file, copied) && file.Close();
}

// A file (or a link) stands at the target: the new content is written beside it and
// takes its place only once it is whole.
bool ReplaceFile(wxInputStream& data, const wxString& target, bool isLink,
                 std::vector<char>& buffer)
{
    wxStructStat old;
    const bool resolves = wxStat(target, &old) == 0; // false for a link that leads nowhere
    if (resolves && !CanOverwrite(target))
        return false;

    wxString temporary;
    wxFile file;
    if (!CreateTemporaryBeside(target, temporary, file))
    {
        if (isLink || !resolves)
        {
            wxLogSysError(_("can't replace the link '%s'"), target);
            return false;
        }
        return OverwriteInPlace(data, target, buffer);
    }
    bool written = CopyEntryData(data, file, buffer) && file.Close();
    if (written && resolves)
        written = wxChmod(temporary, old.st_mode & 07777) == 0;
    if (written)
        written = MoveOver(temporary, target);
    if (!written)
    {
        file.Close();
        wxRemoveFile(temporary);
    }
    return written;
}
} // namespace

bool ReplaceFileWithEntry(wxInputStream& data, const wxString& target, std::vector<char>& buffer)
{
    // Most targets are new: the file is made first, and what stands in the way is
    // looked at only when that fails, which also logs a refusal as before.
    wxFile made;
    if (CreateQuietly(target, made))
        return FillNewFile(data, made, target, buffer);
    wxStructStat standing;
    if (wxLstat(target, &standing) != 0)
        return WriteNewFile(data, target, buffer);
#ifdef S_ISLNK
    const bool isLink = S_ISLNK(standing.st_mode);
#else
    const bool isLink = false;
#endif
    return ReplaceFile(data, target, isLink, buffer);
}
