// Options, help and version texts, and the start directory announced before the suite runs.
#include "app/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/start_dir.h"
#include "platform/files.h"
#include "platform/version.h"

namespace moxil {
namespace {

// Parsing only records what argv holds in a CommandLine; AnswerOptions and EnterStartDir then act
// on it, printing texts or changing the process's current directory. StartUp runs the two in a
// row, while a caller with work to do between them can call each itself, as the window program
// does. A status of 2 marks a usage error and 1 a start directory that could not be had. Once
// EnterStartDir succeeds, relative paths mean the start directory, so anything named from the old
// one must be opened before.
const char* Name(ProgramKind kind) { return kind == ProgramKind::Window ? "moxil" : "moxil-play"; }

std::string UsageLine(ProgramKind kind) {
    return kind == ProgramKind::Window ? "usage: moxil [--square-pixels] [DIR]" : "usage: moxil-play SCRIPT [DIR]";
}

}  // namespace

CommandLine ParseCommandLine(ProgramKind kind, int argc, const char* const* argv) {
    CommandLine line;
    // After "--" a leading dash no longer marks an option: "moxil -- -maps" gives the directory
    // "-maps".
    bool optionsOver = false;
    int operands = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsOver && arg == "--") {
            optionsOver = true;
        } else if (!optionsOver && (arg == "--help" || arg == "-h")) {
            line.Help = true;
        } else if (!optionsOver && arg == "--version") {
            line.Version = true;
        } else if (!optionsOver && kind == ProgramKind::Window && arg == "--square-pixels") {
            line.SquarePixels = true;
        } else if (!optionsOver && arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short for this branch and counts as an operand. Parsing goes on
            // after an error, so a later one replaces this text.
            line.Error = "unknown option " + arg;
        } else if (kind == ProgramKind::Play && operands == 0) {
            line.Script = arg;
            ++operands;
        } else if (!line.Dir) {
            // Dir is an optional, so even an empty argument fills the place and a further one is
            // too many.
            line.Dir = arg;
            ++operands;
        } else {
            line.Error = "too many arguments";
        }
    }
    // Checked after the loop, since --help or --version anywhere among the options lifts the need
    // for a script.
    if (line.Error.empty() && kind == ProgramKind::Play && line.Script.empty() && !line.Help && !line.Version)
        line.Error = "a script is needed";
    return line;
}

std::string HelpText(ProgramKind kind) {
    std::string text = UsageLine(kind) + "\n\n";
    if (kind == ProgramKind::Window)
        text += "Moxil: tile, font and map editors for role-playing games written in BASIC.\n\n"
                "The suite works on the files of its start directory: DIR when given (made when\n"
                "missing), else the current directory when it holds the interface files, else the\n"
                "user's workspace, $XDG_DATA_HOME/moxil (~/.local/share/moxil), made on first use.\n"
                "Interface files missing from it are copied in from the installed ones.\n\n"
                "  --square-pixels  show square pixels at a whole-number scale instead of the 4:3\n"
                "                   screen the suite was drawn for\n"
                "  --help           show this text and end\n"
                "  --version        show the version and end\n\n"
                "In the window: Alt+Enter full screen, F11 square pixels or 4:3, F12 a screenshot\n"
                "(moxil-001.png, ...) in the start directory.\n";
    else
        text += "Runs Moxil without a window, fed by SCRIPT (one action a line: move, press, release,\n"
                "click, key, type, wait, shot, expect, expect-file, close). The start directory is\n"
                "chosen as moxil chooses it. The status is 0 when the script ran to its end.\n\n"
                "  --help     show this text and end\n"
                "  --version  show the version and end\n";
    return text;
}

// The inner call passes a string and so picks another overload; this does not call itself.
std::string VersionText(ProgramKind kind) { return VersionText(Name(kind)) + "\n"; }

std::optional<int> AnswerOptions(ProgramKind kind, const CommandLine& line) {
    const char* name = Name(kind);
    TakeFileSizeLimitAsFullDisk();
    // The error goes first: "moxil --help --bogus" reports the unknown option and returns 2, and
    // no help is shown.
    if (!line.Error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s\nTry '%s --help' for more.\n", name, line.Error.c_str(),
                     UsageLine(kind).c_str(), name);
        return 2;
    }
    if (line.Help) {
        std::fputs(HelpText(kind).c_str(), stdout);
        return 0;
    }
    if (line.Version) {
        std::fputs(VersionText(kind).c_str(), stdout);
        return 0;
    }
    return std::nullopt;
}

std::optional<int> EnterStartDir(ProgramKind kind, const CommandLine& line) {
    const char* name = Name(kind);
    std::error_code error;
    StartPlaces places;
    places.Given = line.Dir;
    // With an error_code this does not throw; a current directory that cannot be read gives an
    // empty string.
    places.Current = std::filesystem::current_path(error).string();
    places.UserWorkspace = UserWorkspaceDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    places.DataDir = FindDataDir("/proc/self/exe");
    const StartChoice choice = ChooseStartDir(places);
    // Warning and error can both be set, so both are printed, but only the error ends the run.
    if (!choice.Warning.empty()) std::fprintf(stderr, "%s: %s\n", name, choice.Warning.c_str());
    if (!choice.Error.empty()) {
        std::fprintf(stderr, "%s: %s\n", name, choice.Error.c_str());
        return 1;
    }
    std::filesystem::current_path(choice.Dir, error);
    if (error) {
        std::fprintf(stderr, "%s: cannot enter %s: %s\n", name, choice.Dir.c_str(), error.message().c_str());
        return 1;
    }
    std::fprintf(stderr, "%s: start directory %s\n", name, choice.Dir.c_str());
    return std::nullopt;
}

std::optional<int> StartUp(ProgramKind kind, const CommandLine& line) {
    if (const auto status = AnswerOptions(kind, line)) return status;
    return EnterStartDir(kind, line);
}

}  // namespace moxil
