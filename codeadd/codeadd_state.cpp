// The code generator's run-long state.
#include "codeadd/codeadd_state.h"

namespace moxil {

CodeAddState CodeAdd;

void ResetCodeGenerator() { CodeAdd = CodeAddState{}; }

}  // namespace moxil
