// Telling a code target's form from its first byte.
#include "formats/code_target.h"

#include "formats/read_steps.h"
#include "platform/files.h"

namespace moxil {
namespace {

constexpr int BinarySourceMark = 0xFC;

}  // namespace

TargetForm ReadTargetForm(const std::string& name) {
    if (FileSize(name) <= 0) return TargetForm::Empty;
    const formats_detail::FailWatch watch;
    BasicFile file;
    if (!file.Open(name, FileMode::Binary, 1)) return TargetForm::Unreadable;
    const int first = file.GetByte(1);
    file.Close();
    if (watch.Failed()) return TargetForm::Unreadable;
    return first == BinarySourceMark ? TargetForm::BinarySource : TargetForm::Text;
}

}  // namespace moxil
