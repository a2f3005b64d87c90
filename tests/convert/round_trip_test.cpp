// Every conversion that has a way back gives back the workspace's own files byte for byte.
#include <filesystem>

#include "convert_fixture.h"

namespace moxil::testing {
namespace {

struct RoundTrip {
    const char* File;    // a workspace file, or a directory whose every .til is tried
    const char* Middle;  // the other format's file
};

constexpr RoundTrip RoundTrips[] = {
    {"tiles", "tile.png"},     {"moxil.pal", "p.gpl"},   {"dusk.pal", "p.gpl"},
    {"moxil.pal", "jasc.pal"}, {"dusk.pal", "jasc.pal"}, {"world.map", "m.tmx"},
    {"world.map", "m.csv"},    {"world.map", "m.json"},  {"moxil.qbf", "f.psf"},
    {"slant.qbf", "f.psf"},    {"moxil.qbf", "f.bdf"},   {"slant.qbf", "f.bdf"},
    {"moxil.gfx", "screen.png"},
};

using RoundTripTest = ConvertTest;

TEST_F(RoundTripTest, WorkspaceFilesComeBackByteForByte) {
    for (const auto& [file, middle] : RoundTrips) {
        std::vector<std::string> files{file};
        if (std::filesystem::is_directory(file)) {
            files.clear();
            for (const auto& entry : std::filesystem::directory_iterator(file)) files.push_back(entry.path().string());
            ASSERT_GT(files.size(), 5u) << "the workspace's tiles";
        }
        for (const std::string& name : files) {
            const std::string back = "back" + std::filesystem::path(name).extension().string();
            Converts({name, middle, "--tiles", "tiles"});
            Converts({middle, back});
            EXPECT_EQ(Bytes(back), Bytes(name)) << name << " through " << middle;
        }
    }
}

}  // namespace
}  // namespace moxil::testing
