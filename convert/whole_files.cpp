// Reading and writing whole files.
#include "convert/whole_files.h"

#include "convert/refusal.h"
#include "formats/read_steps.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace moxil::convert {

// Moves whole files in and out, finding failures by the error count: each function notes it before
// touching the file and checks it at the end, so a failed open skips the block and is still
// refused.
std::string ReadWholeFile(const std::string& path) {
    const unsigned long errors = ErrorCount();
    BasicFile file;
    std::string bytes;
    if (formats_detail::OpenExistingBinary(file, path)) {
        bytes.resize(static_cast<size_t>(file.Length()));
        file.Get(1, bytes.data(), bytes.size());
        file.Close();
    }
    CheckNoErrorSince(errors, path, "file");
    return bytes;
}

// The check follows Close, so an error counted while closing is refused too.
void WriteWholeFile(const std::string& path, const std::string& bytes) {
    const unsigned long errors = ErrorCount();
    BasicFile file;
    if (file.Open(path, FileMode::Output)) {
        file.Print(bytes);
        file.Close();
    }
    CheckNoErrorSince(errors, path, "file");
}

}  // namespace moxil::convert
