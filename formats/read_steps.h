// Steps shared by the readers and savers by name: opening a file for its parser, raising the
// parser's reason (one error for one bad file, however much of it is missing), and telling
// whether a save raised an error.
#pragma once
#include <algorithm>
#include <cstdint>

#include "formats/parsed.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace moxil::formats_detail {

// True once any error has been raised since it was made.
class FailWatch {
public:
    bool Failed() const { return ErrorCount() != Start; }

private:
    unsigned long Start = ErrorCount();
};

// Writes the whole file `name` as `text` through the suite's safe save; false (after the error)
// when it could not be written.
inline bool WriteWholeFile(const std::string& name, const std::string& text) {
    const FailWatch watch;
    BasicFile file;
    if (!file.Open(name, FileMode::Output)) return false;
    file.Print(text);
    file.Close();
    return !watch.Failed();
}

// Opens for binary access only a file that exists: binary access would otherwise create an
// empty file where a missing one was asked for.
inline bool OpenExistingBinary(BasicFile& file, const std::string& name, size_t readLimit = WholeFile) {
    if (!file.Open(name, FileMode::Input, 0)) return false;
    file.Close();
    return file.Open(name, FileMode::Binary, readLimit);
}

// What a name-based reader makes of its parser's result: the value into `into` when there is
// one, the reason's error raised when there is none.
template <typename T>
ReadStatus Deliver(Parsed<T>&& parsed, T& into) {
    if (parsed.Status == ReadStatus::Failed) RaiseError(parsed.Why.Error);
    if (parsed.Ok()) into = std::move(parsed.Value);
    return parsed.Status;
}

// The first `limit` bytes of `bytes`: what a reader bounded to that many takes of a file.
inline ByteSpan Bounded(ByteSpan bytes, size_t limit) { return bytes.first(std::min(bytes.size(), limit)); }

}  // namespace moxil::formats_detail
