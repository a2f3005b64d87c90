// The installed run-time error handler and the last error code.
#include "platform/errors.h"

namespace moxil {
namespace {
ErrorHandler Handler = nullptr;
int LastCode = 0;
unsigned long Raised = 0;
}  // namespace

void InstallErrorHandler(ErrorHandler handler) { Handler = handler; }

void RaiseError(RunError error) {
    LastCode = static_cast<int>(error);
    ++Raised;
    if (Handler) Handler();
}

int LastError() { return LastCode; }

unsigned long ErrorCount() { return Raised; }

void ResetErrors() {
    Handler = nullptr;
    LastCode = 0;
    Raised = 0;
}

}  // namespace moxil
