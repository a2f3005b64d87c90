// What a file reader reports besides the error handler: the file was read, a failing statement
// has already gone to the handler, or the file was refused as too big for the editor (the caller
// shows the size message).
#pragma once

namespace moxil {

enum class ReadStatus {
    Ok,
    Failed,  // the installed error handler has been called; the destination is unchanged
    TooBig,  // a tile or tile set larger than the editor takes; no error was raised
};

}  // namespace moxil
