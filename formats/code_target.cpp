// Telling a code target's form from its first byte.
#include "formats/code_target.h"

#include "formats/read_steps.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace moxil {
namespace {

constexpr int BinarySourceMark = 0xFC;

}  // namespace

TargetForm TargetFormOf(ByteSpan bytes) {
    if (bytes.empty()) return TargetForm::Empty;
    return bytes[0] == BinarySourceMark ? TargetForm::BinarySource : TargetForm::Text;
}

TargetForm ReadTargetForm(const std::string& name) {
    if (FileSize(name) <= 0) return TargetForm::Empty;
    BasicFile file;
    if (!file.Open(name, FileMode::Binary, 1)) return TargetForm::Unreadable;
    // A file emptied since its size was taken has no first byte to read.
    if (file.HeldBytes().empty()) {
        RaiseError(RunError::InputPastEnd);
        return TargetForm::Unreadable;
    }
    return TargetFormOf(file.HeldBytes());
}

}  // namespace moxil
