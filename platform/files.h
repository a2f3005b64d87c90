// Files with the semantics of the original language. An open file is held in memory from open to
// close: reads come from the bytes read at open, writes collect and go to disk at Close through
// the one save routine (a flushed sibling file that then replaces the original), so a failed save
// never destroys what was there and a read never touches the disk. An append is the exception:
// its text goes onto the end of the same file in one write, flushed, or cut off again if that
// fails. Every failure calls the installed error handler and gives a neutral result.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace moxil {

enum class FileMode { Input, Output, Append, Binary };

// No read limit: the file is read whole.
constexpr size_t WholeFile = SIZE_MAX;
// Files the suite opens are small (tiles, fonts, maps, palettes, BASIC sources); one larger than
// this is not one of them and is refused rather than read whole into memory.
constexpr size_t MaxWholeFileBytes = 16u << 20;

class BasicFile {
public:
    BasicFile() = default;
    BasicFile(const BasicFile&) = delete;
    BasicFile& operator=(const BasicFile&) = delete;
    // A file still open here is closed without writing: its changes are dropped.
    ~BasicFile();

    // Opens `name` (relative to the current directory). Output and Append are refused when the
    // file could not be saved: a file without write permission, a directory that takes no new
    // files (for Append only when the file is new). Binary opens such an existing file for
    // reading only. A name that is a symbolic link saves the file it points to. Append reads
    // nothing of the file, whatever its length. False (and an error) on failure.
    // With a read limit only the first `readLimit` bytes are read: what a loader can use of a
    // file of its kind, so that no input, however long, is held whole. Input, or Binary with
    // writing refused; Length still gives the whole file's length.
    bool Open(const std::string& name, FileMode mode, size_t readLimit = WholeFile);
    // Writes out what changed and closes. An error when the writing fails; the old file stays as
    // it was (an append's file is cut back to its old length).
    void Close();
    bool IsOpen() const { return Opened; }

    // Text input. Numbers are read across blanks, commas and line ends; reading at the end of the
    // file is an error (0 or "").
    double InputNumber();
    // A whole-number field for a 16-bit variable: out of range is an overflow error (0).
    int16_t InputInt16();
    std::string LineInput();
    bool Eof() const;
    long Length() const;  // LOF
    // The bytes read at open (all of the file, or its first `readLimit` bytes).
    std::span<const uint8_t> HeldBytes() const { return Bytes; }

    // Text output: PRINT # item; writes the text as is, numbers as PrintNumber gives them.
    void Print(const std::string& text);
    void PrintNumber(double value);
    void EndLine();  // CR LF on every system

    // Binary access at a 1-based byte position (0 = the current position). Reading beyond the
    // end is an error and leaves the rest of the destination untouched.
    void Get(long position, void* data, size_t size);
    void Put(long position, const void* data, size_t size);
    int16_t GetWord(long position = 0);
    uint8_t GetByte(long position = 0);

private:
    // False (and an error) unless the file is open in one of the given modes.
    bool Allowed(std::initializer_list<FileMode> modes) const;
    template <typename Read>
    auto Reading(Read read);

    std::string Path;
    FileMode Mode = FileMode::Input;
    std::vector<uint8_t> Bytes;
    size_t Position = 0;
    size_t FileLength = 0;
    bool Opened = false;
    bool Dirty = false;
    bool ReadOnly = false;  // binary, of a file that could not be saved
};

// Why a file service failed, as the error box reports it: the run-time error and what the
// platform knows of its cause.
struct FileFailure {
    RunError Error;
    ErrorCause Cause = ErrorCause::None;
};

// The one save routine beneath every save: `bytes` become the whole file `name` (the file a
// symbolic link points to), written beside it, flushed to the disk, then renamed over it, and
// its directory flushed, so that any failure, kill or power cut leaves the old file or the new
// one and nothing beside it. Raises no error: the failure, or nothing.
std::optional<FileFailure> SaveWholeFile(const std::string& name, const std::vector<uint8_t>& bytes);
// The hidden name a save of `name` writes first (".NAME.saving", shortened with a hash of the
// whole name where that would pass the file system's limit). Listings never show such names.
std::string SiblingName(const std::string& name);
// The failure in a few words, for a line of text ("the disk is read-only").
std::string FailureText(const FileFailure& failure);
// Flushes a directory's entries to the disk, so that a rename in it outlasts a power cut.
bool SyncDirectory(const std::string& directory);
// Under a file-size limit (ulimit -f) a write beyond it fails as on a full disk instead of
// ending the program with a signal. Each program calls it at start.
void TakeFileSizeLimitAsFullDisk();

// What a loader of numbers in text reads at most for each number it takes: room for the widest
// number, its separators and many blanks beside them.
constexpr size_t TextFieldBytes = 24;

// Length in bytes of a file; -1 (no error) when it does not exist.
long FileSize(const std::string& name);
bool FileExists(const std::string& name);
// Deletes a file (KILL); an error when it does not exist.
void KillFile(const std::string& name);

// The block-save container: 253, segment, offset, data length, data. Load checks the mark and
// that the stated length fits both the file and `maxLength`; any breach is an error and gives an
// empty result.
std::vector<uint8_t> BlockLoad(const std::string& name, size_t maxLength);
void BlockSave(const std::string& name, const uint8_t* data, size_t length);
// The same container in memory: the data of its bytes, or the error BlockLoad raises for them
// (`data` is then unchanged); and the bytes of `length` data bytes, at most 65,535.
std::optional<RunError> ParseBlockSave(std::span<const uint8_t> bytes, size_t maxLength, std::vector<uint8_t>& data);
std::vector<uint8_t> BlockSaveBytes(const uint8_t* data, size_t length);

std::string CurrentDirectory();
// An error (path not found) when the directory does not exist.
void ChangeDirectory(const std::string& path);
// Whether `path` is `directory` or lies inside it, links and ".." resolved.
bool IsWithinDirectory(const std::string& path, const std::string& directory);
// The filesystem root in the role of the original's "C:\".
bool IsRootDirectory(const std::string& path);

// Directory listings made in memory: names matched case-insensitively against a DOS-style mask
// ("*.til", "*.*", "map?.map"), in name order. The file listing leaves out the siblings of
// interrupted saves. Matching takes time within the name's length times the mask's.
std::vector<std::string> ListFiles(const std::string& directory, const std::string& mask);
// The same files in the order of their lower-cased names, as a bare lower-case "dir" listing
// sorted by name gives them: the order the map editor numbers its tiles in. The names are the
// real ones, so each still opens its file.
std::vector<std::string> ListFilesLowerOrder(const std::string& directory, const std::string& mask);
std::vector<std::string> ListDirectories(const std::string& directory);
bool MatchMask(const std::string& name, const std::string& mask);

}  // namespace moxil
