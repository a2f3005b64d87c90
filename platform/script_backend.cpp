// The script harness: parsing, the virtual clock, hold semantics and the real-time watchdog.
#include "platform/script_backend.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/dac.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pointer.h"
#include "platform/run_over.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "platform/text_screen.h"

namespace moxil {
namespace {

constexpr double PollStep = 0.001;      // virtual time of one poll
constexpr double MouseHold = 0.030;     // a mouse action holds at least this long
constexpr double LongestClick = 0.200;  // a click's button is down no longer than this once read
constexpr double IdleStep = 0.010;      // virtual time of a poll that waits for input
constexpr double ActionTimeout = 60.0;  // virtual seconds an action may wait to be taken
constexpr double UnreadMouseTimeout = 1.0;  // virtual seconds a mouse action may go unread
constexpr int StuckSeconds = 10;        // real seconds between polls before the run is stopped
constexpr double LargestNumber = 1e6;   // coordinates, colours and sizes beyond this are refused
constexpr double LongestWait = 600.0;   // virtual seconds one wait may last

enum class Kind { Move, Press, Release, Click, Key, Type, Wait, Shot, Expect, ExpectFile, Close };

struct Action {
    int Line = 0;
    Kind What = Kind::Wait;
    int X = 0, Y = 0, C = 0, Buttons = 1;
    double Seconds = 0;
    std::string Text;  // key, typed text or file name
    bool WithPointer = false;
};

struct ScriptError {
    int Line;
    std::string Message;
};

std::string KeyFromName(const std::string& name) {
    static const std::pair<const char*, std::string> named[] = {
        {"Enter", "\r"}, {"Esc", "\x1b"}, {"Tab", "\t"}, {"Backspace", "\b"}, {"Space", " "},
        {"Up", ExtendedKey(Scan::Up)}, {"Down", ExtendedKey(Scan::Down)},
        {"Left", ExtendedKey(Scan::Left)}, {"Right", ExtendedKey(Scan::Right)}};
    for (const auto& [n, key] : named)
        if (name == n) return key;
    if (name.size() >= 2 && name[0] == 'F') {
        const int f = std::atoi(name.c_str() + 1);
        if (f >= 1 && f <= 10 && name.substr(1) == std::to_string(f)) return ExtendedKey(Scan::F1 + f - 1);
    }
    if (name.size() == 1 && name[0] >= 32 && name[0] <= 126) return name;
    // Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z, Ctrl+P: the Ctrl keys the editors read, as the window gives them.
    const std::string ctrl = "Ctrl+", shift = "Shift+";
    if (name.starts_with(ctrl)) {
        std::string letter = name.substr(ctrl.size());
        const bool shifted = letter.starts_with(shift);
        if (shifted) letter.erase(0, shift.size());
        if (letter.size() == 1) return ControlKey(letter[0], shifted);
    }
    return "";
}

int ButtonsFromName(const std::string& name, int line) {
    if (name.empty() || name == "left") return 1;
    if (name == "right") return 2;
    if (name == "both") return 3;
    throw ScriptError{line, "unknown button \"" + name + "\""};
}

// A comment starts at a '#' at the start of a line or after a blank.
std::string StripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

Action ParseLine(const std::string& raw, int line) {
    Action a;
    a.Line = line;
    const std::string text = Trim(StripComment(raw));
    std::istringstream in(text);
    std::string verb;
    in >> verb;
    auto number = [&](const char* what) {
        double v;
        if (!(in >> v)) throw ScriptError{line, std::string("\"") + verb + "\" needs " + what};
        if (!(v >= -LargestNumber && v <= LargestNumber)) throw ScriptError{line, "number out of range"};
        return v;
    };
    auto rest = [&] {
        std::string r;
        std::getline(in, r);
        return Trim(r);
    };
    auto noMore = [&] {
        if (!rest().empty()) throw ScriptError{line, "unexpected text after \"" + verb + "\""};
    };
    if (verb == "move" || verb == "click") {
        a.What = verb == "move" ? Kind::Move : Kind::Click;
        a.X = static_cast<int>(number("X Y"));
        a.Y = static_cast<int>(number("X Y"));
        if (a.What == Kind::Click) a.Buttons = ButtonsFromName(rest(), line);
        else noMore();
    } else if (verb == "press") {
        a.What = Kind::Press;
        a.Buttons = ButtonsFromName(rest(), line);
    } else if (verb == "release") {
        a.What = Kind::Release;
        noMore();
    } else if (verb == "close") {
        a.What = Kind::Close;
        noMore();
    } else if (verb == "key") {
        a.What = Kind::Key;
        const std::string name = Trim(text.substr(3));
        a.Text = KeyFromName(name);
        if (a.Text.empty()) throw ScriptError{line, "unknown key \"" + name + "\""};
    } else if (verb == "type") {
        a.What = Kind::Type;
        a.Text = text.size() > 5 ? text.substr(5) : "";
        if (a.Text.empty()) throw ScriptError{line, "\"type\" needs text"};
    } else if (verb == "wait") {
        a.What = Kind::Wait;
        a.Seconds = number("SECONDS");
        if (a.Seconds < 0 || a.Seconds > LongestWait) throw ScriptError{line, "\"wait\" takes 0 to 600 seconds"};
        noMore();
    } else if (verb == "shot") {
        a.What = Kind::Shot;
        in >> a.Text;
        const std::string option = rest();
        if (a.Text.empty()) throw ScriptError{line, "\"shot\" needs a file name"};
        if (!option.empty() && option != "pointer") throw ScriptError{line, "unknown shot option \"" + option + "\""};
        a.WithPointer = option == "pointer";
    } else if (verb == "expect") {
        a.What = Kind::Expect;
        a.X = static_cast<int>(number("X Y C"));
        a.Y = static_cast<int>(number("X Y C"));
        a.C = static_cast<int>(number("X Y C"));
        noMore();
    } else if (verb == "expect-file") {
        a.What = Kind::ExpectFile;
        in >> a.Text;
        a.C = static_cast<int>(number("NAME SIZE"));
        noMore();
    } else {
        throw ScriptError{line, "unknown action \"" + verb + "\""};
    }
    return a;
}

std::vector<Action> ParseScript(const std::string& script) {
    std::vector<Action> actions;
    std::istringstream in(script);
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line)
        if (!Trim(StripComment(raw)).empty()) actions.push_back(ParseLine(raw, line));
    return actions;
}

// The frame as a screenshot shows it: the screen, and the pointer in colours 0 and 15 if asked.
std::vector<uint8_t> ShotPixels(bool withPointer) {
    std::vector<uint8_t> pixels(ScreenPixels(), ScreenPixels() + ScreenBytes);
    if (!withPointer || !MousePointerVisible()) return pixels;
    const MouseStatus m = MousePeek();
    for (int r = 0; r < PointerHeight; ++r)
        for (int c = 0; c < PointerWidth; ++c) {
            const int x = m.X / 2 + c, y = m.Y + r;
            const char p = PointerShape[r][c];
            if (p == '.' || x >= ScreenWidth || y >= ScreenHeight) continue;
            pixels[static_cast<size_t>(y) * ScreenWidth + x] = p == 'X' ? 0 : 15;
        }
    return pixels;
}

class ScriptBackend final : public Backend {
public:
    ScriptBackend(std::vector<Action> actions, std::string name, std::string startDir)
        : Actions(std::move(actions)), Name(std::move(name)), StartDir(std::move(startDir)) {}

    void Pump(PollKind kind) override {
        LastPoll.store(Clock::now().time_since_epoch().count());
        if (kind == PollKind::Key) ++KeyPolls;
        Time += PollStep;
        Advance();
        // The status read or key poll that follows sees what the action in hand has set by now.
        if (kind == PollKind::Mouse && MouseReads++ == ReadsAtStart) {
            FirstReadAt = Time;
            PollsAtFirstRead = InputPolls + 1;
        }
        if (kind == PollKind::Mouse || kind == PollKind::Key) ++InputPolls;
        // The user closes the window: what that does is the program's, here as in a window.
        if (CloseWanted) {
            CloseWanted = false;
            RequestClose();
        }
    }
    double Now() override { return Time; }
    void WaitFor(double seconds) override {
        if (seconds > 0) Time += seconds;
    }
    // The script's next action is the input an idle poll waits for; each idle poll lets the same
    // step of virtual time pass, so that runs are alike whatever the program watches.
    void Idle(double) override { Time += IdleStep; }
    void Present(const Frame&) override {}
    double PresentInterval() const override { return 0; }

    // Whether the action in hand has been taken by the program (its effect seen), so that the
    // program ending now does not leave it undone.
    bool AllTaken() const { return Next >= Actions.size() && (!Started || Taken()); }
    int PendingLine() const {
        if (Started && !Taken()) return Actions[Next - 1].Line;
        return Next < Actions.size() ? Actions[Next].Line : 0;
    }
    int CurrentLine() const { return Started ? Actions[Next - 1].Line : PendingLine(); }
    std::string Label() const { return Name + ":" + std::to_string(CurrentLine()); }

    bool Stopped = false;  // the script itself ended the run (its end, or a failed check)
    std::vector<std::string> Notes;  // mouse actions the program did not read, taken as done
    using Clock = std::chrono::steady_clock;
    std::atomic<Clock::rep> LastPoll{Clock::now().time_since_epoch().count()};

private:
    std::string Where(const Action& a) const { return Name + ":" + std::to_string(a.Line) + ": "; }

    [[noreturn]] void Fail(const Action& a, const std::string& message) {
        Stopped = true;
        throw RunOver{2, Where(a) + message};
    }

    const Action& Current() const { return Actions[Next - 1]; }

    // A relative name in a shot or a file check means the start directory, wherever the program
    // has gone since.
    std::string InStartDir(const std::string& name) const {
        return StartDir.empty() ? name : (std::filesystem::path(StartDir) / name).string();
    }

    bool HeldSinceStart() const { return Time >= StartedAt + MouseHold - 1e-9; }
    // A move or a press is taken once the program has read the status and 30 ms have passed.
    bool MouseTaken() const { return MouseReads > ReadsAtStart && HeldSinceStart(); }
    // A click's button stays down a moment after the program first sees it: until 30 ms have
    // passed and the program has polled for input once more, so that a program that draws before
    // it reads the button again still finds it down, while one that reads a key first finds it up.
    // No person holds a click much longer: a program that takes its time before it polls again
    // finds the click over.
    bool ClickHeld() const {
        if (MouseReads == ReadsAtStart) return false;
        return (InputPolls > PollsAtFirstRead && Time >= FirstReadAt + MouseHold - 1e-9) ||
               Time >= FirstReadAt + LongestClick - 1e-9;
    }
    // Buttons come up whether or not the program looks: a release is taken once it has been read,
    // or at a key poll, so a program that waits for a key after a press goes on to the key.
    bool ReleaseTaken() const {
        return (MouseReads > ReadsAtStart || KeyPolls > KeyPollsAtStart) && HeldSinceStart();
    }

    bool Taken() const {
        const Action& a = Current();
        if (GivenUp) return true;
        switch (a.What) {
            case Kind::Move: case Kind::Press: return MouseTaken();
            case Kind::Release: return ReleaseTaken();
            case Kind::Click: return ClickStep == ClickReleased && ReleaseTaken();
            case Kind::Key: return KeysRead() > KeysAtStart;
            case Kind::Type: return TypedSoFar >= a.Text.size() && KeysRead() > KeysAtStart;
            case Kind::Wait: return Time >= StartedAt + a.Seconds;
            default: return true;
        }
    }

    // The action in hand starts counting its hold and the program's reads from now.
    void Restart() {
        StartedAt = Time;
        ReadsAtStart = MouseReads;
        KeyPollsAtStart = KeyPolls;
        KeysAtStart = KeysRead();
    }

    void Begin(const Action& a) {
        Restart();
        GivenUp = false;
        switch (a.What) {
            case Kind::Move: Move(a); break;
            case Kind::Press: MouseSetButtons(a.Buttons), NoteInput(); break;
            case Kind::Release: MouseSetButtons(0), NoteInput(); break;
            case Kind::Click:
                Move(a);
                ClickStep = ClickMoved;
                break;
            case Kind::Key: PushKey(a.Text), NoteInput(); break;
            case Kind::Type:
                TypedSoFar = 1;
                PushKey(a.Text.substr(0, 1)), NoteInput();
                break;
            case Kind::Shot: {
                const auto pixels = ShotPixels(a.WithPointer);
                if (const auto failure = WriteIndexedPng(InStartDir(a.Text), ScreenWidth, ScreenHeight, pixels.data(),
                                                         InTextMode() ? TextPalette() : Dac()))
                    Fail(a, "cannot write " + a.Text + ": " + FailureText(*failure));
                break;
            }
            case Kind::Expect: {
                const int found = Point(a.X, a.Y);
                if (found != a.C)
                    Fail(a, "expected colour " + std::to_string(a.C) + " at (" + std::to_string(a.X) + ", " +
                                std::to_string(a.Y) + "), found " + std::to_string(found));
                break;
            }
            case Kind::ExpectFile: {
                const long size = FileSize(InStartDir(a.Text));
                if (size != a.C)
                    Fail(a, size < 0 ? "file " + a.Text + " does not exist"
                                     : "file " + a.Text + " has " + std::to_string(size) + " bytes, not " +
                                           std::to_string(a.C));
                break;
            }
            case Kind::Close: CloseWanted = true; break;
            case Kind::Wait: break;
        }
    }

    void Move(const Action& a) {
        MouseMoveTo(a.X * 2, a.Y);
        NoteInput();
    }

    // Steps that need more than one poll: a click's press once its move is taken, its release
    // once the press is, the next typed key.
    bool Continue(const Action& a) {
        if (a.What == Kind::Click && !GivenUp &&
            ((ClickStep == ClickMoved && MouseTaken()) || (ClickStep == ClickPressed && ClickHeld()))) {
            const bool press = ClickStep == ClickMoved;
            MouseSetButtons(press ? a.Buttons : 0);
            NoteInput();
            ClickStep = press ? ClickPressed : ClickReleased;
            Restart();
            return true;
        }
        if (a.What == Kind::Type && TypedSoFar < a.Text.size() && KeysRead() > KeysAtStart) {
            KeysAtStart = KeysRead();
            PushKey(a.Text.substr(TypedSoFar++, 1));
            NoteInput();
            return true;
        }
        return false;
    }

    static bool IsMouseAction(Kind k) {
        return k == Kind::Move || k == Kind::Press || k == Kind::Release || k == Kind::Click;
    }

    // A mouse action the program has not read within a second while it waits for a key is one a
    // person would see go unnoticed: it is taken as done and the run goes on. A click's buttons
    // come up with no press left for a later read to find.
    void GiveUp(const Action& a) {
        GivenUp = true;
        if (a.What == Kind::Click) {
            MouseSetButtons(0);
            MouseForgetPresses();
        }
        const std::string note = Where(a) + "the program did not read the mouse within 1 s; taken as done";
        Notes.push_back(note);
        std::fprintf(stderr, "moxil-play: %s\n", note.c_str());
    }

    void Advance() {
        for (;;) {
            if (Started) {
                const Action& a = Current();
                if (Continue(a)) return;
                if (!Taken()) {
                    const double waited = Time - StartedAt;
                    if (IsMouseAction(a.What) && waited > UnreadMouseTimeout && KeyPolls > KeyPollsAtStart) {
                        GiveUp(a);
                        continue;
                    }
                    // A wait is as long as the script says; anything else the program never takes.
                    if (a.What != Kind::Wait && waited > ActionTimeout)
                        Fail(a, "not taken by the program after 60 s");
                    return;
                }
            }
            if (Next >= Actions.size()) {
                Stopped = true;
                throw RunOver{0, ""};
            }
            Started = true;
            Begin(Actions[Next++]);
            if (CloseWanted) return;  // the close comes before the next action is begun
        }
    }

    std::vector<Action> Actions;
    std::string Name;
    std::string StartDir;
    size_t Next = 0;
    bool Started = false;
    bool GivenUp = false;  // the action in hand went unread and is taken as done
    double Time = ScriptStartTime;
    double StartedAt = 0;
    // The harness's own counts of the program's polls; the driver's state (which the program
    // may reset) holds none of them.
    long MouseReads = 0, KeyPolls = 0, InputPolls = 0;
    long ReadsAtStart = 0, KeyPollsAtStart = 0;
    // The action in hand's first status read, once MouseReads > ReadsAtStart: its time, and the
    // count of input polls with it.
    double FirstReadAt = 0;
    long PollsAtFirstRead = 0;
    int KeysAtStart = 0;
    size_t TypedSoFar = 0;
    enum { ClickMoved, ClickPressed, ClickReleased } ClickStep = ClickMoved;
    bool CloseWanted = false;
};

// Stops the whole process when the program stops polling: a suite stuck in a loop without
// input would otherwise hang the test run.
class Watchdog {
public:
    explicit Watchdog(ScriptBackend& backend) : Backend(backend), Thread([this] { Watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(Mutex);
            Done = true;
        }
        Wake.notify_all();
        Thread.join();
    }

private:
    void Watch() {
        std::unique_lock lock(Mutex);
        while (!Wake.wait_for(lock, std::chrono::milliseconds(200), [this] { return Done; })) {
            const auto last = ScriptBackend::Clock::time_point(ScriptBackend::Clock::duration(Backend.LastPoll.load()));
            if (ScriptBackend::Clock::now() - last > std::chrono::seconds(StuckSeconds)) {
                std::fprintf(stderr, "moxil-play: %s: the program did not come back to an input poll within %d s\n",
                             Backend.Label().c_str(), StuckSeconds);
                std::fflush(stderr);
                std::_Exit(4);
            }
        }
    }

    ScriptBackend& Backend;
    std::mutex Mutex;
    std::condition_variable Wake;
    bool Done = false;
    std::thread Thread;
};

}  // namespace

PlayResult PlayScript(const std::string& script, const std::function<void()>& program, const std::string& name) {
    std::vector<Action> actions;
    try {
        actions = ParseScript(script);
    } catch (const ScriptError& e) {
        return {2, name + ":" + std::to_string(e.Line) + ": " + e.Message, {}};
    }
    std::error_code error;
    ScriptBackend backend(std::move(actions), name, std::filesystem::current_path(error).string());
    InstallBackend(&backend);
    ResetPlatform();
    PlayResult result;
    {
        Watchdog watchdog(backend);
        try {
            program();
            result.Status = backend.AllTaken() ? 0 : 3;
            if (!backend.AllTaken())
                result.Message = name + ":" + std::to_string(backend.PendingLine()) +
                                 ": the program returned before this line was reached";
        } catch (const RunOver& over) {
            if (backend.Stopped || backend.AllTaken()) {
                result.Status = over.Status;
                result.Message = over.Reason;
            } else {
                // The program ended by itself with script lines still to come.
                result.Status = over.Status ? over.Status : 3;
                result.Message = name + ":" + std::to_string(backend.PendingLine()) + ": the program ended" +
                                 (over.Reason.empty() ? "" : " (" + over.Reason + ")") + " before this line was reached";
            }
        }
    }
    InstallBackend(nullptr);
    result.Notes = std::move(backend.Notes);
    return result;
}

}  // namespace moxil
