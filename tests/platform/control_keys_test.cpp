// The Ctrl keys the editors read, as the script harness spells them and as every backend makes
// them: Ctrl+Z, Ctrl+Y and Ctrl+P their control characters, Ctrl+Shift+Z an extended key of its
// own; combinations the suite has no use for give nothing, and a script naming one is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/script_backend.h"

namespace moxil {
namespace {

TEST(ControlKeys, EachHasACodeNoOtherKeyGives) {
    EXPECT_EQ(CtrlZ, std::string(1, 26));
    EXPECT_EQ(CtrlY, std::string(1, 25));
    EXPECT_EQ(CtrlP, std::string(1, 16));
    EXPECT_EQ(CtrlShiftZ, ExtendedKey(44));
    struct Case {
        char Letter;
        bool Shift;
        std::string Key;
    };
    const Case cases[] = {{'z', false, CtrlZ}, {'Z', false, CtrlZ}, {'z', true, CtrlShiftZ}, {'y', false, CtrlY},
                          {'p', false, CtrlP}, {'y', true, ""},      {'p', true, ""},         {'a', false, ""},
                          {'1', false, ""}};
    for (const Case& c : cases) EXPECT_EQ(ControlKey(c.Letter, c.Shift), c.Key) << c.Letter << " " << c.Shift;
    // Upper-casing, as every editor does with its keys, leaves them as they are.
    for (const std::string& k : {CtrlZ, CtrlY, CtrlP, CtrlShiftZ}) EXPECT_EQ(UpperKey(k), k);
}

TEST(ControlKeys, AScriptSpellsThemAsTheWindowGivesThem) {
    std::vector<std::string> keys;
    const PlayResult r = PlayScript("key Ctrl+Z\nkey Ctrl+Y\nkey Ctrl+Shift+Z\nkey Ctrl+P\nwait 0.1\n", [&] {
        for (;;)
            if (std::string k = InKey(); !k.empty()) keys.push_back(k);
    });
    EXPECT_EQ(r.Status, 0) << r.Message;
    EXPECT_EQ(keys, (std::vector<std::string>{CtrlZ, CtrlY, CtrlShiftZ, CtrlP}));
    for (const char* name : {"Ctrl+Q", "Ctrl+Shift+Y", "Ctrl+", "Ctrl+ZZ", "Shift+Z"}) {
        const PlayResult refused = PlayScript(std::string("key ") + name + "\n", [] {});
        EXPECT_EQ(refused.Message, std::string("script:1: unknown key \"") + name + "\"");
    }
}

}  // namespace
}  // namespace moxil
