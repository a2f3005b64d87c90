// A test-only switch in the file layer: until cleared, the disk operations beneath every load
// and save fail the way a broken disk makes them fail. Nothing in the programs sets it; the
// tests use it to prove that a failure at any step keeps the user's files and the screen.
#pragma once
#include <cstddef>
#include <string>

namespace moxil {

enum class FileFault {
    None,
    WriteFailsAfter,  // a save's writing stops with a device error after `afterBytes` bytes
    ShortWrite,       // each write stores at most `afterBytes` bytes and reports that, with no error
    DiskFull,         // a save's first write finds no space
    ReadFails,        // reading a file's bytes fails with a device error
    RenameFails,      // the written file cannot replace the old one
    SyncFails,        // flushing the written file to the disk fails
    CloseFails,       // closing the written file reports an error
};

// Switches `fault` on for the file called `name` (its last path part; a save's sibling counts as
// its file) or, with an empty name, for every file.
void InjectFileFault(FileFault fault, const std::string& name = "", size_t afterBytes = 0);
void ClearFileFault();

}  // namespace moxil
