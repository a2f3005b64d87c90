// The command lines of the two programs, and the start-up they share: the start directory chosen,
// made, announced on standard error and entered.
#pragma once
#include <optional>
#include <string>

namespace moxil {

enum class ProgramKind { Window, Play };

struct CommandLine {
    bool Help = false, Version = false;
    bool SquarePixels = false;           // moxil only
    std::string Script;                  // moxil-play only
    std::optional<std::string> Dir;
    std::string Error;                   // a usage error; the rest is then meaningless
};

CommandLine ParseCommandLine(ProgramKind kind, int argc, const char* const* argv);
std::string HelpText(ProgramKind kind);
std::string VersionText(ProgramKind kind);

// Each returns the exit status when the program must end now, nothing when it may go on.
// Prints --help, --version or a usage error.
std::optional<int> AnswerOptions(ProgramKind kind, const CommandLine& line);
// Chooses, makes, announces and enters the start directory.
std::optional<int> EnterStartDir(ProgramKind kind, const CommandLine& line);
// Both, in that order.
std::optional<int> StartUp(ProgramKind kind, const CommandLine& line);

}  // namespace moxil
