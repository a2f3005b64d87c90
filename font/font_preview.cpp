// PreviewFont. While the line is typed the text field draws "+", "-" and "|" as they are
// (EntryMode "FontPre"); the finished line is drawn behind a "|", so it comes from EditFont, and
// a leading "+" or "-" then picks the upward or downward ramp of the eight shades below 253.
#include "font/font_preview.h"

#include <cstdint>
#include <string>

#include "shell/dialogs.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

constexpr int PlainColour = 4, RampTop = 253;

}  // namespace

void PreviewFont() {
    Backdrop(3, 0, 0, 0, BackdropOp::Put);
    Backdrop(5, 115, 315, 170, BackdropOp::Get);
    DrawBox(5, 115, 315, 170, 0);
    Font("Type Text to View Font With", -1, 119, 1);
    Font("Add - or + to the front to Fade Font", -1, 129, 1);
    DrawBox(10, 140, 310, 150, 1);
    Font("_", 11, 142, 1);
    DrawBox(10, 155, 310, 165, 1);

    Shared.EntryMode = "FontPre";
    int16_t length = -44;
    const std::string text = GetText(17, 141, length);
    if (text == "Esc") {
        Backdrop(5, 115, 0, 0, BackdropOp::Put);
        return;
    }
    const bool ramped = !text.empty() && (text[0] == '+' || text[0] == '-');
    Font("|" + text, 11, 156, ramped ? RampTop : PlainColour);
    WaitForKey();
    Backdrop(5, 115, 0, 0, BackdropOp::Put);
}

}  // namespace moxil
