// The suite in a web page: the workspace kept in the browser's storage, made on the first visit
// from the sample workspace packed with the page, and the program run in it. When the program
// ends the page waits for a key or a click and starts it again; when the user opens a folder of
// their own (or the page reopens the one of the last visit) it starts there.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/web/web_backend.h"
#include "app/program.h"
#include "app/start_dir.h"
#include "shell/unsaved_work.h"

namespace {

// The sample workspace as the page's data package lays it out.
constexpr const char* SampleWorkspace = "/seed";

// Chooses (and on the first visit makes) the start directory; empty when none can be had.
std::string Prepare(moxil::WebBackend& backend, const moxil::StartPlaces& places) {
    const moxil::StartChoice choice = moxil::ChooseStartDir(places);
    if (!choice.Warning.empty()) std::fprintf(stderr, "moxil: %s\n", choice.Warning.c_str());
    if (!choice.Error.empty()) {
        std::fprintf(stderr, "moxil: %s\n", choice.Error.c_str());
        return "";
    }
    // What was copied in goes to the browser's storage while the program starts; a save's own
    // keeping waits for it.
    backend.KeepInBackground(choice.Dir);
    std::error_code error;
    std::filesystem::current_path(choice.Dir, error);
    if (error) return "";
    backend.ShowStartDir(choice.Dir);
    return choice.Dir;
}

// Prepares the folder `dir` the page asked for, else (or when it cannot be had) the workspace.
std::string PrepareIn(moxil::WebBackend& backend, const moxil::StartPlaces& places, const std::string& dir) {
    if (!dir.empty() && dir != places.UserWorkspace) {
        moxil::StartPlaces folder = places;
        folder.Given = dir;
        const std::string prepared = Prepare(backend, folder);
        if (!prepared.empty()) return prepared;
    }
    return Prepare(backend, places);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace moxil;
    StartPlaces places;
    places.Current = "/";
    places.UserWorkspace = argc > 1 ? argv[1] : "/home/moxil";
    places.DataDir = SampleWorkspace;
    WebBackend backend;
    backend.WatchUnsavedWork([] { return !EditorWithUnsavedWork().empty(); });
    if (PrepareIn(backend, places, backend.TakeNewStartDir()).empty()) return 1;
    for (;;) {
        RunInPage(backend, &RunProgram);
        const std::string next = backend.TakeNewStartDir();
        if (!next.empty() && !PrepareIn(backend, places, next).empty()) continue;
        backend.WaitForUser();
    }
}
