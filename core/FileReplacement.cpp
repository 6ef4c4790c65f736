#include "core/FileReplacement.h"

#include "core/PathSeparators.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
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
    const size_t separator = target.find_last_of(kPathSeparators);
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
// all of it twice for each small file.
size_t NextReadSize(const wxInputStream& data, wxFileOffset copied, size_t bufferSize)
{
    const wxFileOffset length = data.GetLength();
    if (length == wxInvalidOffset || length < copied)
        return bufferSize;
    return size_t(std::min<wxFileOffset>(length - copied + 1, wxFileOffset(bufferSize)));
}

// Reads the next piece of the entry, `done` bytes into it; `got` is 0 at the end.
// The entry's stream reports a clean end of the data (length and checksum right) as
// end-of-file and any damage as a read error, which gives false here.
bool ReadPiece(wxInputStream& data, wxFileOffset done, std::vector<char>& buffer, size_t& got)
{
    got = data.Read(buffer.data(), NextReadSize(data, done, buffer.size())).LastRead();
    const wxStreamError state = data.GetLastError();
    return state == wxSTREAM_NO_ERROR || state == wxSTREAM_EOF;
}

// Copies the rest of the entry, `done` bytes into it, into `file`.
bool CopyEntryData(wxInputStream& data, wxFile& file, std::vector<char>& buffer,
                   wxFileOffset done = 0)
{
    for (;;)
    {
        size_t got = 0;
        if (!ReadPiece(data, done, buffer, got))
            return false;
        if (got == 0)
            break;
        if (file.Write(buffer.data(), got) != got)
            return false;
        done += wxFileOffset(got);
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

bool SetMode(wxFile& file, const wxString& path, int mode)
{
#ifdef __WINDOWS__
    wxUnusedVar(file);
    return wxChmod(path, mode) == 0;
#else
    wxUnusedVar(path);
    return fchmod(file.fd(), mode_t(mode)) == 0;
#endif
}

// A file that stands at the target, opened for reading and writing (so it may be
// overwritten) and never through a link.
struct StandingFile
{
    wxFile file;
    wxFileOffset length = 0;
    int mode = 0; // permission bits
};

// The folder takes no new file beside the target, but the target itself may be
// written: from the first piece that differs, it is overwritten where it stands, as a
// plain overwrite would. An entry that the first read takes whole (most do) is
// checked before the file is touched, so damage leaves the file as it was; damage
// found later, or a failed write, leaves it holding the new data up to that point
// and the rest of the old.
bool OverwriteInPlace(wxInputStream& data, StandingFile& standing, wxFileOffset done, size_t got,
                      std::vector<char>& buffer)
{
    wxFile& file = standing.file;
    if (file.Seek(done) == wxInvalidOffset)
        return false;
    for (;;)
    {
        if (got != 0 && file.Write(buffer.data(), got) != got)
            return false;
        done += wxFileOffset(got);
        if (!ReadPiece(data, done, buffer, got))
            return false;
        if (got == 0)
            break;
    }
    return data.GetLastError() == wxSTREAM_EOF && CutTo(file, done) && file.Close();
}

// The first `count` bytes of the standing file into the temporary file.
bool CopyStandingStart(wxFile& standing, wxFileOffset count, wxFile& file,
                       std::vector<char>& buffer)
{
    if (count != 0 && standing.Seek(0) == wxInvalidOffset)
        return false;
    while (count != 0)
    {
        const size_t want = size_t(std::min<wxFileOffset>(count, wxFileOffset(buffer.size())));
        if (standing.Read(buffer.data(), want) != ssize_t(want) ||
            file.Write(buffer.data(), want) != want)
            return false;
        count -= wxFileOffset(want);
    }
    return true;
}

// The temporary file takes the target's place once it holds the whole new content.
bool MoveIntoPlace(wxFile& file, const wxString& temporary, const wxString& target, int mode,
                   wxFile* standing)
{
    bool moved = (mode < 0 || SetMode(file, temporary, mode)) && file.Close();
    // Windows replaces no file that is open.
    if (standing != nullptr)
        standing->Close();
    if (moved)
        moved = MoveOver(temporary, target);
    if (!moved)
    {
        file.Close();
        wxRemoveFile(temporary);
    }
    return moved;
}

// What differs from the standing file, `done` bytes into the entry, with the piece
// `got` bytes long in `buffer`, is written where the standing file is kept whole
// until the new content is: into a temporary file beside it that takes its place.
// Its first `done` bytes are the standing file's own, which equal the entry's.
bool ReplaceFrom(wxInputStream& data, const wxString& target, StandingFile& standing,
                 wxFileOffset done, size_t got, std::vector<char>& buffer)
{
    wxString temporary;
    wxFile file;
    if (!CreateTemporaryBeside(target, temporary, file))
        return OverwriteInPlace(data, standing, done, got, buffer);
    bool written = true;
    if (done != 0)
    {
        // The piece in `buffer` is still needed: the standing file's start is copied
        // through a buffer of its own.
        std::vector<char> start(size_t(std::min<wxFileOffset>(done, wxFileOffset(buffer.size()))));
        written = CopyStandingStart(standing.file, done, file, start);
    }
    written = written && (got == 0 || file.Write(buffer.data(), got) == got) &&
              CopyEntryData(data, file, buffer, done + wxFileOffset(got));
    if (!written)
    {
        file.Close();
        wxRemoveFile(temporary);
        return false;
    }
    return MoveIntoPlace(file, temporary, target, standing.mode, &standing.file);
}

// The piece of the entry in `buffer` against the standing file's next bytes.
bool SameAsStanding(wxFile& standing, const char* piece, size_t size)
{
    constexpr size_t kCompareSize = 64 * 1024;
    std::unique_ptr<char[]> bytes(new char[std::min(size, kCompareSize)]);
    for (size_t at = 0; at < size;)
    {
        const size_t want = std::min(size - at, kCompareSize);
        if (standing.Read(bytes.get(), want) != ssize_t(want) ||
            std::memcmp(bytes.get(), piece + at, want) != 0)
            return false;
        at += want;
    }
    return true;
}

// A file that already holds the entry's content byte for byte is left as it is: it
// is compared while the entry is read, and only from the first piece that differs
// does the new content go the replacement road. A damaged entry leaves the file as
// it was.
bool UpdateStanding(wxInputStream& data, const wxString& target, StandingFile& standing,
                    std::vector<char>& buffer)
{
    const wxFileOffset length = data.GetLength();
    if (length != wxInvalidOffset && length != standing.length)
        return ReplaceFrom(data, target, standing, 0, 0, buffer);
    wxFileOffset done = 0;
    for (;;)
    {
        size_t got = 0;
        if (!ReadPiece(data, done, buffer, got))
            return false;
        if (got == 0)
            break;
        if (!SameAsStanding(standing.file, buffer.data(), got))
            return ReplaceFrom(data, target, standing, done, got, buffer);
        done += wxFileOffset(got);
    }
    if (data.GetLastError() != wxSTREAM_EOF)
        return false;
    if (done != standing.length)
        return ReplaceFrom(data, target, standing, done, 0, buffer);
    return true;
}

// A link, or a file that is neither a regular file nor a directory, stands at the
// target: it is replaced by the new content, never written through.
bool ReplaceOther(wxInputStream& data, const wxString& target, bool isLink,
                  std::vector<char>& buffer)
{
    wxStructStat old;
    const bool resolves = wxStat(target, &old) == 0; // false for a link that leads nowhere
    if (isLink && resolves && !CanOverwrite(target))
        return false;

    wxString temporary;
    wxFile file;
    if (!CreateTemporaryBeside(target, temporary, file))
    {
        wxLogSysError(_("can't replace '%s'"), target);
        return false;
    }
    if (!CopyEntryData(data, file, buffer))
    {
        file.Close();
        wxRemoveFile(temporary);
        return false;
    }
    return MoveIntoPlace(file, temporary, target, resolves ? int(old.st_mode & 07777) : -1,
                         nullptr);
}

// The status of the file just opened at `target`.
int StatusOf(int descriptor, const wxString& target, wxStructStat& status)
{
#ifdef __WINDOWS__
    // The C library's status types for descriptors vary with its build; the path is
    // the same file.
    wxUnusedVar(descriptor);
    return wxStat(target, &status);
#else
    wxUnusedVar(target);
    return fstat(descriptor, &status);
#endif
}

#ifdef __WINDOWS__
bool IsLink(const wxString& target)
{
    const DWORD attributes = ::GetFileAttributesW(target.wc_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}
#endif

// Something stands at the target (creating it failed).
bool ReplaceStanding(wxInputStream& data, const wxString& target, std::vector<char>& buffer)
{
    const int descriptor = wxOpen(target, O_BINARY | O_RDWR | O_NOFOLLOW, 0);
    if (descriptor < 0)
    {
        if (errno == ELOOP)
            return ReplaceOther(data, target, true, buffer);
        if (errno == ENOENT)
            return WriteNewFile(data, target, buffer);
        // Read-only, a directory, access denied: the toolkit says why.
        return CanOverwrite(target) && ReplaceOther(data, target, false, buffer);
    }
    StandingFile standing;
    standing.file.Attach(descriptor);
    wxStructStat status;
    if (StatusOf(descriptor, target, status) != 0)
        return false;
#ifdef __WINDOWS__
    const bool regular = (status.st_mode & S_IFMT) == S_IFREG && !IsLink(target);
#else
    const bool regular = S_ISREG(status.st_mode);
#endif
    if (!regular)
    {
        standing.file.Close();
        return ReplaceOther(data, target, false, buffer);
    }
    standing.length = wxFileOffset(status.st_size);
    standing.mode = int(status.st_mode & 07777);
    return UpdateStanding(data, target, standing, buffer);
}
} // namespace

bool ReplaceFileWithEntry(wxInputStream& data, const wxString& target, std::vector<char>& buffer)
{
    // Most targets are new: the file is made first, and what stands in the way is
    // looked at only when that fails.
    wxFile made;
    if (CreateQuietly(target, made))
        return FillNewFile(data, made, target, buffer);
    if (errno != EEXIST)
        return WriteNewFile(data, target, buffer); // which says why it cannot be made
    return ReplaceStanding(data, target, buffer);
}
