// What the converter's tests share: a fresh directory holding a copy of the built workspace, and
// the converter run in-process with the words of a command line.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "convert/conversions.h"
#include "platform/dac.h"
#include "platform/errors.h"
#include "support/temp_dir.h"

namespace moxil::testing {

// The tileset image a Tiled map (TMX or JSON) names.
inline std::string ImageNamedBy(const std::string& map) {
    const std::string text = TempDir::Read(map);
    for (const std::string key : {"source=", "\"image\":"}) {
        const size_t at = text.find(key);
        if (at == std::string::npos) continue;
        const size_t open = text.find('"', at + key.size());
        return text.substr(open + 1, text.find('"', open + 1) - open - 1);
    }
    return "";
}

class ConvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(MOXIL_WORKSPACE_DIR, Dir.path(), std::filesystem::copy_options::recursive);
    }
    // The converter works on the display palette and the error record; later tests get them back
    // as they were.
    void TearDown() override {
        ResetDac();
        ResetErrors();
        InstallErrorHandler(nullptr);
    }

    static convert::Outcome Convert(const std::vector<std::string>& args) { return convert::RunConverter(args); }
    // Converts and expects success, with the outcome's line in the failure message.
    static void Converts(const std::vector<std::string>& args) {
        const convert::Outcome outcome = Convert(args);
        ASSERT_EQ(outcome.Status, 0) << outcome.Text;
    }
    static std::string Bytes(const std::string& name) { return TempDir::Read(name); }
    static void Write(const std::string& name, const std::string& bytes) { TempDir::Write(name, bytes); }

    TempDir Dir;
};

}  // namespace moxil::testing
