// The error box, the error handler and the text field.
#include "shell/dialogs.h"

#include "platform/errors.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/text_screen.h"
#include "shell/font_text.h"
#include "shell/shared.h"
#include "shell/widgets.h"

namespace moxil {
namespace {

constexpr int MessageColour = 251, EntryColour = 1;

// The message line for an error code; a code without a message gives a box without text.
std::string MessageFor(const std::string& code) {
    if (code == "NoFile") return "-File Not Found";
    if (code == "Unsupported") return "+Palette Not Supported";
    if (code == "TooBig") return "-" + Shared.EntryText + " Size out of Range";
    if (code == "NoTile") return "+No Tiles Found";
    if (code == "BadFile") return "+!Bad File Type";
    if (code == "NoDir") return "Invalid Directory";
    if (code == "NoWrite") return "-File Not Written";
    return "";
}

// What the platform found to be the cause of the failure the trap was called for: the box names
// it instead of the message of the code in force, which only says what was being attempted.
ErrorCause TrappedCause = ErrorCause::None;

std::string CauseMessage(ErrorCause cause) {
    switch (cause) {
        case ErrorCause::NoSpace: return "-No Space on Disk";
        case ErrorCause::NoPermission: return "-Permission Denied";
        case ErrorCause::ReadOnlyFile: return "-File is Read-Only";
        case ErrorCause::ReadOnlyDisk: return "-Disk is Read-Only";
        case ErrorCause::NotAFile: return "-Not a File";
        case ErrorCause::TooLarge:
        case ErrorCause::None: break;
    }
    return "";
}

bool Accepted(int code, bool freeText) {
    const bool alphanumeric = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    if (freeText) return (code >= 32 && code <= 122) || code == '~';
    if (Shared.EntryMode == "Sourcer") return alphanumeric;
    if (Shared.EntryMode == "DirList") return alphanumeric || code == '*' || code == '.';
    return false;
}

}  // namespace

std::string BoxMessage(const std::string& code, ErrorCause cause) {
    const std::string message = CauseMessage(cause);
    return !message.empty() ? message : MessageFor(code);
}

void ErrorBox() {
    if (Shared.ErrorCode.empty()) return;
    Delay(0.125f);
    MouseDriver(2);
    Backdrop(61, 68, 247, 85, BackdropOp::Get);
    DrawBox(61, 68, 247, 85, 0);
    DrawBox(63, 70, 245, 83, 1);
    if (Shared.ErrorCode == "LostFile")
        FatalText("A file was not found. Please make sure all files are under the " + Shared.StartDir +
                  " directory...");
    if (const std::string message = BoxMessage(Shared.ErrorCode, TrappedCause); !message.empty())
        Font(message, -1, 73, MessageColour);
    WaitForKey();  // the mouse buttons do not close it
    Backdrop(61, 68, 0, 0, BackdropOp::Put);
    MouseDriver(1);
    Shared.StatusFlag = 1;
}

void ErrorTrap() {
    // A service failing inside the box itself is only recorded: the box is already up.
    static bool inside = false;
    if (inside) return;
    inside = true;
    TrappedCause = LastCause();
    try {
        ErrorBox();
    } catch (...) {
        inside = false;
        TrappedCause = ErrorCause::None;
        throw;  // the end of the run passes through
    }
    inside = false;
    TrappedCause = ErrorCause::None;
}

void InstallErrorTrap() { InstallErrorHandler(&ErrorTrap); }

std::string GetText(int x, int y, int16_t& maxlen) {
    const bool freeText = maxlen < 0;
    if (freeText) maxlen = static_cast<int16_t>(-maxlen);
    Shared.EntryText = "";
    int count = 0;
    std::string key;
    do {
        key = WaitForKey();
        const int code = static_cast<unsigned char>(key[0]);
        if (code == 8) {
            BoxFill(x, y, x + 6 * count + 6, y + 8, FaceColour);
            if (count > 0) {
                --count;
                Shared.EntryText.pop_back();
            }
            Font(Shared.EntryText, x, y, EntryColour);
        } else if (code != 13 && code != 27 && count < maxlen && Accepted(code, freeText)) {
            Shared.EntryText += key;
            BoxFill(x, y, x + 6 * count + 6, y + 8, FaceColour);
            Font(Shared.EntryText, x, y, EntryColour);
            ++count;
        }
    } while (key != "\r" && key != "\x1b");
    Shared.EntryMode = "";
    return key == "\x1b" ? "Esc" : Shared.EntryText;
}

}  // namespace moxil
