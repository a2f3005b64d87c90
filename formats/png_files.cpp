// PNG files read and written through BasicFile, so they share the suite's error handling and
// its safe save.
#include "formats/png_files.h"

#include <vector>

#include "formats/png_image.h"
#include "formats/read_steps.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace moxil {

using formats_detail::FailWatch;
using formats_detail::OpenExistingBinary;

PngProbe ProbePngFile(const std::string& name) {
    std::string head;
    if (!ReadFileBytes(name, 8, head)) return PngProbe::Unreadable;
    return HasPngSignature(head) ? PngProbe::Png : PngProbe::Other;
}

bool ReadFileBytes(const std::string& name, size_t limit, std::string& bytes) {
    const FailWatch watch;
    BasicFile file;
    if (!OpenExistingBinary(file, name, limit)) return false;
    // The open already holds the file's first `limit` bytes.
    const auto held = file.HeldBytes();
    std::string read(held.begin(), held.end());
    file.Close();
    if (watch.Failed()) return false;
    bytes = std::move(read);
    return true;
}

bool SaveIndexedPng(const std::string& name, int width, int height, const uint8_t* pixels, const DacPalette& palette) {
    const std::vector<uint8_t> png = EncodeIndexedPng(width, height, pixels, palette);
    if (png.empty()) {
        RaiseError(RunError::IllegalFunctionCall);
        return false;
    }
    return formats_detail::WriteWholeFile(name, std::string(png.begin(), png.end()));
}

}  // namespace moxil
