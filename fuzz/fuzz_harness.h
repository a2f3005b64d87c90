// What every fuzz target shares: the readers read files by name, so each input is written to one
// file in a private temporary directory; a counting handler stands in for the error box; and a
// broken promise of a reader (a failure with no error, an error on success, more than one error
// for one file) stops the run as a finding.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "formats/read_status.h"
#include "platform/errors.h"

namespace moxil::fuzzing {

inline int Errors = 0;

inline void Check(bool promise, const char* what) {
    if (!promise) {
        std::fprintf(stderr, "broken promise: %s (errors raised: %d)\n", what, Errors);
        std::abort();
    }
}

// Ok and TooBig raise no error; Failed has raised exactly one.
inline void CheckStatus(ReadStatus status) {
    if (status == ReadStatus::Failed)
        Check(Errors == 1, "a failed read reaches the handler exactly once");
    else
        Check(Errors == 0, "a read that succeeds or refuses raises no error");
}

inline void CheckOutcome(bool ok) { CheckStatus(ok ? ReadStatus::Ok : ReadStatus::Failed); }

// The fresh directory the inputs are written in, made at start and removed at exit: in memory
// (tmpfs) where the system has it, as every input is written and every open makes and removes
// a probe file. The current directory stays where it was, so inputs named on the command line
// are found.
inline const std::filesystem::path& ScratchDirectory() {
    static const std::filesystem::path dir = [] {
        std::error_code ignored;
        const std::filesystem::path memory = "/dev/shm";
        const auto base = std::filesystem::is_directory(memory, ignored) && access(memory.c_str(), W_OK) == 0
                              ? memory
                              : std::filesystem::temp_directory_path();
        auto path = base / ("moxil-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchDirectory(), ignored);
        });
        return path;
    }();
    return dir;
}

// The full name of a file in the scratch directory.
inline std::string Scratch(const char* name) { return (ScratchDirectory() / name).string(); }

// Writes one input to `name` and resets the error count for the reader about to run.
inline void WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream(name, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    Errors = 0;
    InstallErrorHandler([] { ++Errors; });
}

}  // namespace moxil::fuzzing
