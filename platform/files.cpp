// File services on std::filesystem and the POSIX calls beneath it: files held in memory between
// open and close, the one save routine and the in-place append, listings and masks.
#include "platform/files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/backend.h"
#include "platform/byte_reader.h"
#include "platform/errors.h"
#include "platform/file_faults.h"
#include "platform/numbers.h"

namespace fs = std::filesystem;

namespace moxil {
namespace {

constexpr std::uintmax_t MaxFileBytes = MaxWholeFileBytes;

using Failure = FileFailure;

Failure FailureFor(int err) {
    switch (err) {
        case ENOENT: return {RunError::FileNotFound};
        case EACCES:
        case EPERM: return {RunError::PermissionDenied, ErrorCause::NoPermission};
        case EROFS: return {RunError::PermissionDenied, ErrorCause::ReadOnlyDisk};
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return {RunError::DiskFull, ErrorCause::NoSpace};
        case EISDIR:
        case ELOOP: return {RunError::PathFileAccessError, ErrorCause::NotAFile};  // a link that leads round
        case ENAMETOOLONG:
        case EINVAL: return {RunError::BadFileName};
        default: return {RunError::DeviceIoError};
    }
}

void Raise(const Failure& failure) { RaiseError(failure.Error, failure.Cause); }

const Failure NotAFile{RunError::PathFileAccessError, ErrorCause::NotAFile};

// The sibling a save writes first, hidden beside the file it replaces.
constexpr const char* SiblingMark = ".saving";

fs::path SiblingFor(const fs::path& path) {
    fs::path result = path;
    result.replace_filename(SiblingName(path.filename().string()));
    return result;
}

// The fault the tests have switched on, if any; each system call below consults it.
struct {
    FileFault Kind = FileFault::None;
    std::string Name;
    size_t AfterBytes = 0;
} Injected;

bool Faulty(FileFault kind, const fs::path& path) {
    if (Injected.Kind != kind) return false;
    const std::string name = path.filename().string();
    return Injected.Name.empty() || name == Injected.Name || name == SiblingFor(Injected.Name).string();
}

ssize_t WriteSome(int fd, const fs::path& path, const uint8_t* data, size_t size, size_t done) {
    if (Faulty(FileFault::DiskFull, path)) return errno = ENOSPC, -1;
    if (Faulty(FileFault::WriteFailsAfter, path)) {
        if (done >= Injected.AfterBytes) return errno = EIO, -1;
        size = std::min(size, Injected.AfterBytes - done);
    }
    if (Faulty(FileFault::ShortWrite, path)) size = std::min(size, Injected.AfterBytes);
    return ::write(fd, data, size);
}

ssize_t ReadSome(int fd, const fs::path& path, uint8_t* data, size_t size) {
    if (Faulty(FileFault::ReadFails, path)) return errno = EIO, -1;
    return ::read(fd, data, size);
}

int CloseFile(int fd, const fs::path& path) {
    const int closed = ::close(fd);
    if (Faulty(FileFault::CloseFails, path)) return errno = EIO, -1;
    return closed;
}

int SyncFile(int fd, const fs::path& path) {
    if (Faulty(FileFault::SyncFails, path)) return errno = EIO, -1;
    return ::fsync(fd);
}

int RenameFile(const fs::path& from, const fs::path& to) {
    if (Faulty(FileFault::RenameFails, to)) return errno = EIO, -1;
    return ::rename(from.c_str(), to.c_str());
}

// Reads a regular file whole, or its first `limit` bytes, and gives its length. Opened without
// waiting, so that a pipe chosen by name is refused rather than waited on. A file too large for
// the suite is refused only when it is to be read whole.
bool ReadWhole(const fs::path& path, std::vector<uint8_t>& bytes, size_t limit, size_t& length) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Raise(FailureFor(errno));
        return false;
    }
    struct stat info {};
    std::optional<Failure> failure;
    if (::fstat(fd, &info) != 0) failure = FailureFor(errno);
    else if (!S_ISREG(info.st_mode)) failure = NotAFile;
    else if (limit == WholeFile && static_cast<std::uintmax_t>(info.st_size) > MaxFileBytes)
        failure = Failure{RunError::BadFileName, ErrorCause::TooLarge};
    if (!failure) {
        length = static_cast<size_t>(info.st_size);
        bytes.resize(std::min(length, limit));
        for (size_t done = 0; !failure && done < bytes.size();) {
            const ssize_t n = ReadSome(fd, path, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) failure = n < 0 ? FailureFor(errno) : Failure{RunError::DeviceIoError};
            else done += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    if (failure) {
        bytes.clear();
        Raise(*failure);
        return false;
    }
    return true;
}

bool IsSiblingName(const std::string& name) {
    const size_t mark = std::strlen(SiblingMark);
    return name.size() > mark + 1 && name[0] == '.' && name.compare(name.size() - mark, mark, SiblingMark) == 0;
}

// Where a save of `path` lands: the file a symbolic link points to (through a chain of links),
// so that the link stays a link; otherwise the path itself.
fs::path SaveTarget(const fs::path& path) {
    fs::path target = path;
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

fs::path DirectoryOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// Whether a file may be written by this process, judged by its permission bits: the superuser
// passes every access check, so for it a file with no write bit at all counts as read-only.
bool WritableByUs(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT || errno == ELOOP;
    if (::geteuid() == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return ::access(path.c_str(), W_OK) == 0;
}

bool OnReadOnlyDisk(const fs::path& directory) {
    struct statvfs info {};
    return ::statvfs(directory.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

// Why `target` cannot be written, checked without creating anything: no directory to write in,
// a disk mounted read-only, something other than a file under the name, a file the user made
// read-only. None when it may.
std::optional<Failure> WriteRefusal(const fs::path& target) {
    std::error_code ec;
    const fs::path directory = DirectoryOf(target);
    if (!fs::is_directory(directory, ec)) return Failure{RunError::PathNotFound};
    if (OnReadOnlyDisk(directory)) return Failure{RunError::PermissionDenied, ErrorCause::ReadOnlyDisk};
    const fs::file_status status = fs::status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) return NotAFile;
    if (ec && ec.value() == ELOOP) return NotAFile;  // links that lead round to themselves
    if (!WritableByUs(target)) return Failure{RunError::PermissionDenied, ErrorCause::ReadOnlyFile};
    return std::nullopt;
}

// Whether the directory takes new files (the superuser's always does).
std::optional<Failure> NewFileRefusal(const fs::path& directory) {
    if (::geteuid() != 0 && ::access(directory.c_str(), W_OK | X_OK) != 0)
        return Failure{RunError::PermissionDenied, ErrorCause::NoPermission};
    return std::nullopt;
}

// Why a save of `target` cannot go ahead: as for any write, and a save makes a new file beside
// the old one, so the directory must take new files and nothing other than a stale file may stand
// where the sibling goes. None when it may.
std::optional<Failure> SaveRefusal(const fs::path& target) {
    if (auto refusal = WriteRefusal(target)) return refusal;
    if (auto refusal = NewFileRefusal(DirectoryOf(target))) return refusal;
    std::error_code ec;
    const fs::file_status sibling = fs::symlink_status(SiblingFor(target), ec);
    if (fs::exists(sibling) && !fs::is_regular_file(sibling) && !fs::is_symlink(sibling))
        return Failure{RunError::PermissionDenied};
    return std::nullopt;
}

// Writes `bytes` into a new file at `sibling` (never through a link), with the permission bits
// of the file it will replace, or the usual ones less the umask for a new name. The failure it
// met, or none; a sibling it could not finish is removed.
std::optional<Failure> WriteNewFile(const fs::path& sibling, const std::vector<uint8_t>& bytes,
                                    std::optional<mode_t> bits) {
    const int fd = ::open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return FailureFor(errno);
    std::optional<Failure> failure;
    if (bits && ::fchmod(fd, *bits) != 0) failure = FailureFor(errno);
    for (size_t done = 0; !failure && done < bytes.size();) {
        const ssize_t n = WriteSome(fd, sibling, bytes.data() + done, bytes.size() - done, done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failure = FailureFor(n < 0 ? errno : ENOSPC);
        else done += static_cast<size_t>(n);
    }
    // On the disk before it takes the old file's name, so that a power cut after the rename
    // finds the new bytes, not an empty file.
    if (!failure && SyncFile(fd, sibling) != 0) failure = FailureFor(errno);
    if (CloseFile(fd, sibling) != 0 && !failure) failure = FailureFor(errno);
    if (failure) {
        std::error_code ignored;
        fs::remove(sibling, ignored);
    }
    return failure;
}

// A saved or deleted file is made durable wherever the backend keeps files; a change the backend
// could not keep is a failed write.
std::optional<Failure> KeepChange(const fs::path& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (NoteFileChanged(ec ? path.string() : absolute.string())) return std::nullopt;
    return Failure{RunError::DeviceIoError};
}

// The one save routine. A save to a symbolic link saves the file it points to. The bytes go to
// a fresh sibling beside that file (a stale one from an earlier, interrupted save is removed
// first), flushed to the disk and then renamed over it, and the directory is flushed after: the
// old file survives any failure or power cut, and nothing is created before there is something
// to write.
std::optional<Failure> WriteWhole(const fs::path& path, const std::vector<uint8_t>& bytes) {
    const fs::path target = SaveTarget(path);
    if (const auto refusal = SaveRefusal(target)) return refusal;
    const fs::path sibling = SiblingFor(target);
    std::error_code ec;
    fs::remove(sibling, ec);
    struct stat old {};
    std::optional<mode_t> bits;
    if (::stat(target.c_str(), &old) == 0) bits = old.st_mode & 07777;
    if (const auto failure = WriteNewFile(sibling, bytes, bits)) return failure;
    if (RenameFile(sibling, target) != 0) {
        const Failure failure = FailureFor(errno);
        fs::remove(sibling, ec);
        return failure;
    }
    // The new file is in place; a disk that cannot make that last is still a failed save.
    if (!SyncDirectory(DirectoryOf(target).string())) return FailureFor(errno);
    return KeepChange(target);
}

// Why an append to `target` cannot go ahead. A file already there is written in place, so only a
// new one needs a directory that takes new files. None when it may.
std::optional<Failure> AppendRefusal(const fs::path& target) {
    if (auto refusal = WriteRefusal(target)) return refusal;
    std::error_code ec;
    if (!fs::exists(target, ec)) return NewFileRefusal(DirectoryOf(target));
    return std::nullopt;
}

// Appends `bytes` to the file at `path` in place (through a link, to the file it points to): the
// same file, so its owner, permission bits and other names stay, and nothing of it is read. The
// whole text goes in one write at the end; when that fails or stores less, the file is cut back
// to its old length, or removed when this append made it, so it is either whole with the new
// text or exactly as it was.
bool AppendInPlace(const fs::path& path, const std::vector<uint8_t>& bytes) {
    bool created = false;
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0666);
        created = fd >= 0;
    }
    if (fd < 0) {
        Raise(FailureFor(errno));
        return false;
    }
    std::optional<Failure> failure;
    struct stat info {};
    if (::fstat(fd, &info) != 0) failure = FailureFor(errno);
    else if (!S_ISREG(info.st_mode)) failure = NotAFile;
    const off_t oldLength = info.st_size;
    bool written = false;
    if (!failure && !bytes.empty()) {
        ssize_t n = 0;
        do n = WriteSome(fd, path, bytes.data(), bytes.size(), 0);
        while (n < 0 && errno == EINTR);
        written = true;
        if (n < 0) failure = FailureFor(errno);
        else if (static_cast<size_t>(n) != bytes.size()) failure = FailureFor(ENOSPC);  // the disk took no more
        // On the disk before the append counts as made, as a save's new file is.
        else if (SyncFile(fd, path) != 0) failure = FailureFor(errno);
    }
    // The failure met first is the one reported, whatever cutting back meets.
    if (failure && written) {
        [[maybe_unused]] const int cut = ::ftruncate(fd, oldLength);
    }
    if (CloseFile(fd, path) != 0 && !failure) {
        failure = FailureFor(errno);
        if (written) {
            [[maybe_unused]] const int cut = ::truncate(path.c_str(), oldLength);
        }
    }
    if (failure) {
        if (created) ::unlink(path.c_str());
        Raise(*failure);
        return false;
    }
    // A new file's name in its directory, made to last as well.
    if (created && !SyncDirectory(DirectoryOf(path).string())) {
        Raise(FailureFor(errno));
        return false;
    }
    if (const auto kept = KeepChange(path)) {
        Raise(*kept);
        return false;
    }
    return true;
}

}  // namespace

// "." + name + ".saving"; for a name too long to take the mark within the file system's limit
// on a name, its start, "~" and a hash of the whole name, so that it still has a sibling of
// its own.
std::string SiblingName(const std::string& name) {
    std::string sibling = "." + name + SiblingMark;
    if (sibling.size() > NAME_MAX) {
        uint32_t hash = 2166136261u;  // FNV-1a
        for (const char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
        char tag[10];
        std::snprintf(tag, sizeof tag, "~%08x", hash);
        size_t keep = NAME_MAX - 1 - std::strlen(tag) - std::strlen(SiblingMark);
        while (keep > 0 && (static_cast<uint8_t>(name[keep]) & 0xC0) == 0x80) --keep;  // whole characters
        sibling = "." + name.substr(0, keep) + tag + SiblingMark;
    }
    return sibling;
}

std::optional<FileFailure> SaveWholeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    if (name.empty()) return Failure{RunError::BadFileName};
    return WriteWhole(fs::path(name), bytes);
}

// A file system that keeps no such flush for directories (EINVAL) has nothing more to give.
bool SyncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int err = errno;
    ::close(fd);
    errno = err;
    return synced;
}

std::string FailureText(const FileFailure& failure) {
    switch (failure.Cause) {
        case ErrorCause::NoSpace: return "no space on the disk (or past the file-size limit)";
        case ErrorCause::NoPermission: return "permission denied";
        case ErrorCause::ReadOnlyFile: return "the file is read-only";
        case ErrorCause::ReadOnlyDisk: return "the disk is read-only";
        case ErrorCause::NotAFile: return "not a regular file";
        case ErrorCause::TooLarge: return "larger than the " + std::to_string(MaxFileBytes >> 20) + " MiB the suite reads";
        case ErrorCause::None: break;
    }
    switch (failure.Error) {
        case RunError::FileNotFound: return "no such file";
        case RunError::PathNotFound: return "no such directory";
        case RunError::PermissionDenied: return "permission denied";
        case RunError::DiskFull: return "no space on the disk";
        case RunError::BadFileName: return "not a usable file name";
        case RunError::DeviceIoError: return "the disk reported an error";
        default: return "error " + std::to_string(static_cast<int>(failure.Error));
    }
}

void TakeFileSizeLimitAsFullDisk() { ::signal(SIGXFSZ, SIG_IGN); }

void InjectFileFault(FileFault fault, const std::string& name, size_t afterBytes) {
    Injected.Kind = fault;
    Injected.Name = name;
    Injected.AfterBytes = afterBytes;
}

void ClearFileFault() { InjectFileFault(FileFault::None); }

BasicFile::~BasicFile() = default;

bool BasicFile::Open(const std::string& name, FileMode mode, size_t readLimit) {
    Opened = false;
    Dirty = false;
    ReadOnly = false;
    Bytes.clear();
    Position = 0;
    if (name.empty()) {
        RaiseError(RunError::BadFileName);
        return false;
    }
    const fs::path path(name);
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    if (exists && fs::is_directory(path, ec)) {
        Raise(NotAFile);
        return false;
    }
    if (mode == FileMode::Input && !exists) {
        RaiseError(path.has_parent_path() && !fs::is_directory(path.parent_path(), ec) ? RunError::PathNotFound
                                                                                        : RunError::FileNotFound);
        return false;
    }
    if (mode != FileMode::Input) {
        // Checked now, without touching the disk, so that a refused save shows before anything
        // is written; a binary file that cannot be written can still be read.
        const auto refusal = mode == FileMode::Append ? AppendRefusal(path) : SaveRefusal(SaveTarget(path));
        ReadOnly = refusal.has_value();
        if (ReadOnly && !(mode == FileMode::Binary && exists)) {
            Raise(*refusal);
            return false;
        }
    }
    if (readLimit != WholeFile && mode != FileMode::Input) ReadOnly = true;
    FileLength = 0;
    // An append reads nothing of the file, which may be of any length: its text goes after the
    // end at Close.
    if (mode == FileMode::Append && exists) FileLength = static_cast<size_t>(std::max(0L, FileSize(name)));
    if (exists && mode != FileMode::Output && mode != FileMode::Append && !ReadWhole(path, Bytes, readLimit, FileLength))
        return false;
    Path = name;
    Mode = mode;
    Position = 0;
    // Output starts an empty file even when nothing is written before the close.
    // A file opened for reading in part is never written, not even when it was missing.
    Dirty = readLimit == WholeFile && (mode == FileMode::Output || (mode != FileMode::Input && !exists));
    Opened = true;
    return true;
}

void BasicFile::Close() {
    if (!Opened) return;
    Opened = false;
    if (Dirty && Mode == FileMode::Append) AppendInPlace(Path, Bytes);
    else if (Dirty)
        if (const auto failure = WriteWhole(Path, Bytes)) Raise(*failure);
    Dirty = false;
}

bool BasicFile::Allowed(std::initializer_list<FileMode> modes) const {
    if (!Opened) {
        RaiseError(RunError::BadFileNumber);
        return false;
    }
    if (std::find(modes.begin(), modes.end(), Mode) == modes.end()) {
        RaiseError(RunError::BadFileMode);
        return false;
    }
    return true;
}

// The reads run over the bytes held, from the current position; a failing one raises its error.
template <typename Read>
auto BasicFile::Reading(Read read) {
    ByteReader reader(Bytes, Length(), Position);
    const auto value = read(reader);
    Position = reader.Position();
    if (const auto failure = reader.Failure()) RaiseError(*failure);
    return value;
}

double BasicFile::InputNumber() {
    if (!Allowed({FileMode::Input})) return 0;
    return Reading([](ByteReader& reader) { return reader.InputNumber(); });
}

int16_t BasicFile::InputInt16() {
    if (!Allowed({FileMode::Input})) return 0;
    return Reading([](ByteReader& reader) { return reader.InputInt16(); });
}

std::string BasicFile::LineInput() {
    if (!Allowed({FileMode::Input})) return "";
    return Reading([](ByteReader& reader) { return reader.LineInput(); });
}

bool BasicFile::Eof() const {
    if (!Opened) return true;
    if (Mode == FileMode::Input) return Position >= Bytes.size() || Bytes[Position] == 26;
    return Position >= Bytes.size();
}

long BasicFile::Length() const {
    if (!Opened) return 0;
    // A file read only in part is as long as it is on disk; written to, as long as it has become.
    if (Mode == FileMode::Append) return static_cast<long>(FileLength + Bytes.size());
    return static_cast<long>(std::max(FileLength, Bytes.size()));
}

void BasicFile::Print(const std::string& text) {
    if (!Allowed({FileMode::Output, FileMode::Append})) return;
    Bytes.insert(Bytes.end(), text.begin(), text.end());
    Dirty = true;
}

void BasicFile::PrintNumber(double value) { Print(moxil::PrintNumber(value)); }
void BasicFile::EndLine() { Print("\r\n"); }

void BasicFile::Get(long position, void* data, size_t size) {
    if (!Allowed({FileMode::Binary})) return;
    Reading([&](ByteReader& reader) {
        reader.Get(position, data, size);
        return 0;
    });
}

void BasicFile::Put(long position, const void* data, size_t size) {
    if (!Allowed({FileMode::Binary})) return;
    if (ReadOnly) {
        RaiseError(RunError::PermissionDenied, ErrorCause::ReadOnlyFile);
        return;
    }
    if (position < 0) {
        RaiseError(RunError::BadFileName);
        return;
    }
    if (position > 0) Position = static_cast<size_t>(position - 1);
    if (Position + size > MaxFileBytes) {
        RaiseError(RunError::DiskFull);
        return;
    }
    if (Bytes.size() < Position + size) Bytes.resize(Position + size, 0);
    if (size > 0) std::memcpy(Bytes.data() + Position, data, size);
    Position += size;
    Dirty = true;
}

int16_t BasicFile::GetWord(long position) {
    if (!Allowed({FileMode::Binary})) return 0;
    return Reading([&](ByteReader& reader) { return reader.GetWord(position); });
}

uint8_t BasicFile::GetByte(long position) {
    if (!Allowed({FileMode::Binary})) return 0;
    return Reading([&](ByteReader& reader) { return reader.GetByte(position); });
}

long FileSize(const std::string& name) {
    std::error_code ec;
    const auto size = fs::file_size(fs::path(name), ec);
    return ec ? -1 : static_cast<long>(size);
}

bool FileExists(const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(name), ec);
}

void KillFile(const std::string& name) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(name), ec)) {
        RaiseError(RunError::FileNotFound);
        return;
    }
    if (!fs::remove(fs::path(name), ec) || ec) Raise(FailureFor(ec.value()));
    else if (const auto kept = KeepChange(name)) Raise(*kept);
}

std::optional<RunError> ParseBlockSave(std::span<const uint8_t> bytes, size_t maxLength, std::vector<uint8_t>& data) {
    if (bytes.size() < 7 || bytes[0] != 253) return RunError::BadFileMode;
    const size_t length = bytes[5] | (bytes[6] << 8);
    if (length > bytes.size() - 7 || length > maxLength) return RunError::IllegalFunctionCall;
    data.assign(bytes.begin() + 7, bytes.begin() + 7 + static_cast<long>(length));
    return std::nullopt;
}

std::vector<uint8_t> BlockLoad(const std::string& name, size_t maxLength) {
    if (!FileExists(name)) {
        RaiseError(RunError::FileNotFound);
        return {};
    }
    BasicFile file;
    // The mark, segment, offset and length, and the most data the caller takes.
    if (!file.Open(name, FileMode::Binary, 7 + maxLength)) return {};
    std::vector<uint8_t> data;
    if (const auto error = ParseBlockSave(file.HeldBytes(), maxLength, data)) {
        RaiseError(*error);
        return {};
    }
    return data;
}

std::vector<uint8_t> BlockSaveBytes(const uint8_t* data, size_t length) {
    std::vector<uint8_t> bytes(7 + length);
    bytes[0] = 253;
    bytes[1] = 0x00, bytes[2] = 0xA0;  // segment A000h, the screen's, as a picture saver wrote it
    bytes[3] = 0, bytes[4] = 0;
    bytes[5] = static_cast<uint8_t>(length & 0xFF);
    bytes[6] = static_cast<uint8_t>(length >> 8);
    if (length > 0) std::copy(data, data + length, bytes.begin() + 7);
    return bytes;
}

void BlockSave(const std::string& name, const uint8_t* data, size_t length) {
    if (length > 0xFFFF) {
        RaiseError(RunError::IllegalFunctionCall);
        return;
    }
    const std::vector<uint8_t> bytes = BlockSaveBytes(data, length);
    BasicFile file;
    if (!file.Open(name, FileMode::Output)) return;
    file.Print(std::string(bytes.begin(), bytes.end()));
    file.Close();
}

std::string CurrentDirectory() {
    std::error_code ec;
    const fs::path path = fs::current_path(ec);
    return ec ? std::string() : path.string();
}

void ChangeDirectory(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_directory(fs::path(path), ec)) {
        RaiseError(RunError::PathNotFound);
        return;
    }
    fs::current_path(fs::path(path), ec);
    if (ec) RaiseError(RunError::PathNotFound);
}

bool IsWithinDirectory(const std::string& path, const std::string& directory) {
    std::error_code ec, ec2;
    const fs::path outer = fs::weakly_canonical(fs::path(directory), ec), inner = fs::weakly_canonical(fs::path(path), ec2);
    if (ec || ec2) return false;
    auto a = outer.begin(), b = inner.begin();
    for (; a != outer.end() && !a->empty(); ++a, ++b)
        if (b == inner.end() || *a != *b) return false;
    return true;
}

bool IsRootDirectory(const std::string& path) {
    const fs::path p(path);
    return p == p.root_path();
}

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Glob match of one part: "*" any run, "?" any one character, letters without regard to case.
// Only the last star is ever returned to: whatever an earlier star took, a later one can take
// instead, so the work stays within the text's length times the pattern's.
bool MatchPart(const std::string& text, const std::string& pattern) {
    size_t t = 0, p = 0;
    size_t star = std::string::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(text[t]))) {
            ++p, ++t;
        } else if (star != std::string::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Names ordered by one case-folded key, ties by the names themselves. The fold matters for the
// characters between the two alphabets ("_", "[", "^"): they sort after upper-cased letters but
// before lower-cased ones. Each name is folded once, not at every comparison.
template <char (*Fold)(char)>
void SortFolded(std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names) {
        std::string key = name;
        for (char& c : key) c = Fold(c);
        keyed.emplace_back(std::move(key), std::move(name));
    }
    std::sort(keyed.begin(), keyed.end());
    for (size_t i = 0; i < keyed.size(); ++i) names[i] = std::move(keyed[i].second);
}

template <typename Keep>
std::vector<std::string> List(const std::string& directory, Keep keep,
                              void (*sort)(std::vector<std::string>&) = SortFolded<Upper>) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(directory.empty() ? "." : directory, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (keep(*it, typeEc)) names.push_back(it->path().filename().string());
    }
    sort(names);
    return names;
}

// A save's sibling left by an interrupted save is never offered as a file.
bool IsMatchingFile(const fs::directory_entry& entry, std::error_code& ec, const std::string& mask) {
    const std::string name = entry.path().filename().string();
    return entry.is_regular_file(ec) && !IsSiblingName(name) && MatchMask(name, mask);
}

}  // namespace

// DOS masks compare the name and the extension separately: "*.*" takes every name, "*." the
// names without an extension, and "*.til" those whose last extension is til.
bool MatchMask(const std::string& name, const std::string& mask) {
    if (mask.empty()) return false;
    const size_t dot = mask.rfind('.');
    if (dot == std::string::npos) return MatchPart(name, mask);
    const std::string maskBase = mask.substr(0, dot), maskExt = mask.substr(dot + 1);
    const size_t nameDot = name.rfind('.');
    const bool hasExt = nameDot != std::string::npos && nameDot > 0;
    const std::string base = hasExt ? name.substr(0, nameDot) : name;
    const std::string ext = hasExt ? name.substr(nameDot + 1) : "";
    return MatchPart(base, maskBase) && MatchPart(ext, maskExt);
}

std::vector<std::string> ListFiles(const std::string& directory, const std::string& mask) {
    return List(directory, [&](const fs::directory_entry& entry, std::error_code& ec) {
        return IsMatchingFile(entry, ec, mask);
    });
}

std::vector<std::string> ListFilesLowerOrder(const std::string& directory, const std::string& mask) {
    return List(
        directory, [&](const fs::directory_entry& entry, std::error_code& ec) { return IsMatchingFile(entry, ec, mask); },
        SortFolded<Lower>);
}

std::vector<std::string> ListDirectories(const std::string& directory) {
    // A directory being put in place of another one (moxil-convert's) is hidden as a sibling is.
    return List(directory, [](const fs::directory_entry& entry, std::error_code& ec) {
        return entry.is_directory(ec) && !IsSiblingName(entry.path().filename().string());
    });
}

}  // namespace moxil
