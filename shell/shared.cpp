// The one instance of the shared state.
#include "shell/shared.h"

namespace moxil {

SharedState Shared;

void ResetShared() { Shared = SharedState{}; }

}  // namespace moxil
