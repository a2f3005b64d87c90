// Where a run starts: the directory given on the command line, else the current directory when
// it holds the interface files, else the user's own workspace, made on first use from the
// installed data. Interface files missing from the chosen directory are copied in.
#pragma once
#include <optional>
#include <string>

namespace moxil {

// What the choice is made from. Paths are native; an empty DataDir means none was found.
struct StartPlaces {
    std::optional<std::string> Given;  // the DIR argument
    std::string Current;               // the current directory
    std::string UserWorkspace;         // $XDG_DATA_HOME/moxil or ~/.local/share/moxil
    std::string DataDir;               // the installed interface files and sample workspace
};

struct StartChoice {
    std::string Dir;      // the start directory, made and filled; empty when Error is set
    std::string Error;    // why no start directory could be had
    std::string Warning;  // a file that could not be copied in, or no installed data at hand
};

// True when every interface file is in `dir`.
bool HoldsInterfaceFiles(const std::string& dir);

// Chooses the start directory, makes it when it does not exist (the user workspace from the
// whole sample workspace, a given DIR empty), copies in the interface files it lacks (never over
// a file that is there) and checks that it can be written.
StartChoice ChooseStartDir(const StartPlaces& places);

// The user's workspace from the environment's values (either may be null).
std::string UserWorkspaceDir(const char* xdgDataHome, const char* home);
// The installed data beside the program: <bin>/../share/moxil, or, in a build tree, the
// workspace the build laid out next to the program. Empty when neither holds the files.
std::string FindDataDir(const std::string& programPath);

}  // namespace moxil
