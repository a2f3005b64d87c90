// A demonstration screen until the main program lands: raster operations and a pointer to follow.
#include "shell/main/program.h"

#include "platform/dac.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/text_screen.h"

namespace moxil {

void RunProgram() {
    SetGraphicsScreen();
    for (int i = 0; i < 16; ++i) BoxFill(i * 20, 0, i * 20 + 19, 19, i);
    Box(10, 30, 150, 120, 15);
    Line(10, 30, 150, 120, 14);
    Circle(230, 75, 40, 12);
    Paint(230, 75, 4, 12);
    PrintAt(18, 2, "Moxil platform demo: Esc ends");
    MouseReset();
    MouseShow();
    for (;;) {
        const MouseStatus m = MouseReadStatus();
        if (m.Buttons & 1) PSet(m.X / 2, m.Y, 15);
        if (InKey() == "\x1b") EndProgram();
    }
}

}  // namespace moxil
