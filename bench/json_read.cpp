// moxil-convert reading Tiled JSON maps of 1, 4 and 16 MB in two shapes: a layer list of empty
// objects, and one long list of numbers. Each conversion runs in a child process of its own,
// which reports its time; its peak resident size is given above that of converting a tiny map.
// Usage: moxil_json_read [DIRECTORY]  (the scratch directory; a temporary one by default)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "convert/conversions.h"

namespace {

struct Figures {
    double Milliseconds = -1;
    long PeakKilobytes = -1;
    int Status = -1;
};

// A valid 1 x 1 map whose layer list is padded to `bytes` with empty layers, or one layer of a
// long list, before its tile layer.
std::string MapOf(size_t bytes, bool longList) {
    std::string text = R"({"width":1,"height":1,"infinite":false,"layers":[)";
    const std::string tail = R"({"type":"tilelayer","data":[1]}]})";
    if (longList) {
        text += R"({"type":"objectgroup","data":[)";
        while (text.size() + tail.size() + 6 < bytes) text += "0,";
        text += "0]},";
    } else {
        while (text.size() + tail.size() + 3 < bytes) text += "{},";
    }
    return text + tail;
}

// Runs this program again as "--convert IN", a fresh process whose peak is the conversion's
// alone; it writes its time to the pipe and its status is the converter's.
Figures MeasureInChild(const std::string& in) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        dup2(ends[1], 3);
        execl("/proc/self/exe", "moxil_json_read", "--convert", in.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    Figures figures;
    if (read(ends[0], &figures.Milliseconds, sizeof figures.Milliseconds) != sizeof figures.Milliseconds)
        figures.Milliseconds = -1;
    close(ends[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    figures.PeakKilobytes = usage.ru_maxrss;
    figures.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return figures;
}

int Convert(const std::string& in) {
    const auto start = std::chrono::steady_clock::now();
    const int status = moxil::convert::RunConverter({in, "out.map"}).Status;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    (void)!write(3, &ms, sizeof ms);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc == 3 && std::string(argv[1]) == "--convert") return Convert(argv[2]);
    const fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / ("moxil-json-read-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    std::ofstream("small.json", std::ios::binary) << MapOf(1000, false);
    const long baseline = MeasureInChild("small.json").PeakKilobytes;
    std::printf("%-14s %6s %10s %10s %12s %7s\n", "shape", "MB", "time ms", "ms per MB", "peak rise MB", "status");
    for (const bool longList : {false, true}) {
        for (const size_t megabytes : {1, 4, 16}) {
            // Written and let go before the child starts, so that its peak is its own.
            std::ofstream("in.json", std::ios::binary) << MapOf(megabytes * 1000 * 1000, longList);
            const Figures f = MeasureInChild("in.json");
            std::printf("%-14s %6zu %10.1f %10.1f %12.1f %7d\n", longList ? "long list" : "empty objects", megabytes,
                        f.Milliseconds, f.Milliseconds / static_cast<double>(megabytes),
                        static_cast<double>(f.PeakKilobytes - baseline) / 1024.0, f.Status);
        }
    }
    fs::current_path(fs::temp_directory_path());
    if (argc <= 1) fs::remove_all(dir);
    return 0;
}
