// The window title and the close request.
#include "platform/host.h"

#include "platform/backend.h"
#include "platform/run_over.h"

namespace moxil {
namespace {

void (*CloseHandler)() = nullptr;
bool Closing = false;  // the handler is running

}  // namespace

std::string HostTitle(const std::string& activity) {
    return activity.empty() ? "Moxil" : activity + " - Moxil";
}

void SetHostTitle(const std::string& activity) { CurrentBackend().ShowTitle(HostTitle(activity)); }

void SetCloseHandler(void (*handler)()) { CloseHandler = handler; }

void RequestClose() {
    // A close arriving while the handler runs re-enters here, and this throw unwinds through the
    // handler to the outer call's catch.
    if (!CloseHandler || Closing) throw RunOver{0, ""};
    Closing = true;
    try {
        CloseHandler();
    } catch (...) {
        // The handler may end the run by throwing; were the flag left set, a later close would
        // throw without calling the handler.
        Closing = false;
        throw;
    }
    Closing = false;
}

void ResetHost() {
    CloseHandler = nullptr;
    Closing = false;
}

}  // namespace moxil
