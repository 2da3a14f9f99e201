/*
 * Converts input events to and from a line-based text form, applies them by frame number and
 * records them. Load checks a file and hands its text to Parse; InputRecorder writes through
 * Format in the same syntax, so a recording can be loaded as a script. Events reach Input through
 * ApplyInputEvent. A new event type needs a branch in Parse, Format and ApplyInputEvent alike.
 */
#include "engine/platform/input_script.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {

namespace {
// Read in both directions, by Parse and by Format, so a label may stand only once in a table. "a",
// "left" and "right" are in both tables; the kind word of the line decides which one is searched.
constexpr std::pair<const char*, KeyCode> kKeys[] = {
    {"escape", KeyCode::Escape}, {"return", KeyCode::Return}, {"backspace", KeyCode::Backspace},
    {"left", KeyCode::Left},     {"right", KeyCode::Right},   {"f1", KeyCode::F1},
    {"f2", KeyCode::F2},         {"space", KeyCode::Space},   {"a", KeyCode::A},
    {"d", KeyCode::D},           {"f11", KeyCode::F11},       {"f12", KeyCode::F12},
    {"ctrl+q", KeyCode::Quit},
};
constexpr std::pair<const char*, PadButton> kButtons[] = {
    {"a", PadButton::A},       {"b", PadButton::B},         {"start", PadButton::Start},
    {"left", PadButton::Left}, {"right", PadButton::Right},
};

template <class T, size_t N>
std::optional<T> FromName(const std::pair<const char*, T> (&table)[N], const std::string& name) {
    for (const auto& [label, value] : table) {
        if (name == label) return value;
    }
    return std::nullopt;
}

// A value without a row comes back under the first label ("escape" for keys), so a new enumerator
// needs its row here or recordings would name the wrong key.
template <class T, size_t N>
const char* NameOf(const std::pair<const char*, T> (&table)[N], T value) {
    for (const auto& [label, v] : table) {
        if (v == value) return label;
    }
    return table[0].first;
}

// The whole word must be a number, so "0.5x" fails; NaN fails too, as both range comparisons are
// false for it.
bool Fraction(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end && *end == '\0' && out >= 0 && out <= 1;
}

bool Notches(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && std::isfinite(out) && std::fabs(out) <= 100;
}
}  // namespace

std::optional<KeyCode> InputScript::KeyFromName(const std::string& name) {
    return FromName(kKeys, name);
}
const char* InputScript::KeyName(KeyCode key) {
    return NameOf(kKeys, key);
}
std::optional<PadButton> InputScript::ButtonFromName(const std::string& name) {
    return FromName(kButtons, name);
}
const char* InputScript::ButtonName(PadButton button) {
    return NameOf(kButtons, button);
}

// A line is a frame, a kind and up to two arguments: "120 down 0.5 0.25" becomes a Down at frame
// 120 with at = {0.5, 0.25}. A bad line is logged and skipped, and the rest still load.
std::vector<InputEvent> InputScript::Parse(const std::string& text, const std::string& name) {
    std::vector<InputEvent> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank lines and comments count as well, so the logged number matches the one an editor
        // shows.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string frameText, kind, a, b, extra;
        // Words the line lacks stay empty, which the checks below rely on; a fifth word lands in
        // extra and makes the line invalid.
        words >> frameText >> kind >> a >> b >> extra;
        InputEvent e;
        char* end = nullptr;
        long long frame = std::strtoll(frameText.c_str(), &end, 10);
        bool ok = end && *end == '\0' && !frameText.empty() && frame >= 0 && extra.empty();
        e.frame = frame;
        // Once ok is false no branch matches, and the final else leaves it false.
        if (ok && (kind == "down" || kind == "move")) {
            e.type = kind == "down" ? InputEvent::Type::Down : InputEvent::Type::Move;
            ok = Fraction(a, e.at.x) && Fraction(b, e.at.y);
        } else if (ok && kind == "scroll") {
            e.type = InputEvent::Type::Scroll;
            ok = Notches(a, e.at.x) && Notches(b, e.at.y);
        } else if (ok && kind == "up") {
            e.type = InputEvent::Type::Up;
            ok = a.empty();
        } else if (ok && (kind == "key" || kind == "keydown" || kind == "keyup")) {
            e.type = kind == "key"       ? InputEvent::Type::Key
                     : kind == "keydown" ? InputEvent::Type::KeyHold
                                         : InputEvent::Type::KeyRelease;
            auto key = KeyFromName(a);
            ok = key.has_value() && b.empty();
            if (key) e.key = *key;
        } else if (ok && kind == "pad") {
            auto button = ButtonFromName(a);
            ok = button.has_value() && (b == "down" || b == "up");
            if (button) e.button = *button;
            // Any word but "down" gives PadUp here, but ok has already limited b to the two valid
            // ones.
            e.type = b == "down" ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
        } else if (ok && kind == "stick") {
            char* stop = nullptr;
            e.type = InputEvent::Type::Stick;
            e.value = std::strtof(a.c_str(), &stop);
            // Out-of-range values are refused here, not clamped as Input::Stick does: "stick 2" is
            // an error.
            ok = !a.empty() && stop && *stop == '\0' && e.value >= -1 && e.value <= 1 && b.empty();
        } else {
            ok = false;
        }
        if (!ok) {
            Log::Error(name + ":" + std::to_string(number) + ": not an input event: " + line);
            continue;
        }
        // Compared with the last accepted event: after frames 10 and 50, a line for 20 is dropped,
        // while another for 50 is kept and stays in file order. InputPlayer stops at the first
        // event still to come, so one out of order would wait behind a later frame.
        if (!events.empty() && e.frame < events.back().frame) {
            Log::Error(name + ":" + std::to_string(number) + ": frames must not go back; skipped");
            continue;
        }
        events.push_back(e);
    }
    return events;
}

std::optional<std::vector<InputEvent>> InputScript::Load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("input script " + path + " is not a file");
        return std::nullopt;
    }
    // Checked before reading, so an oversized file never gets into memory. On failure file_size
    // returns the largest value of its type, so a size that cannot be read is refused too.
    if (std::filesystem::file_size(path, ec) > kMaxBytes) {
        Log::Error("input script " + path + " is larger than " + std::to_string(kMaxBytes >> 20) +
                   " MB; refused");
        return std::nullopt;
    }
    auto text = Paths::ReadFile(path);
    if (!text) return std::nullopt;
    // An empty list means the file was read but held no usable line; nullopt means the file itself
    // could not be used.
    return Parse(*text, path);
}

// Writes the line Parse reads back, without the newline. Positions are rounded to four decimals,
// so a replayed pointer can differ slightly from the live one: 0.33333 comes back as 0.3333.
std::string InputScript::Format(const InputEvent& e) {
    char buffer[96];
    switch (e.type) {
        case InputEvent::Type::Down:
        case InputEvent::Type::Move:
            std::snprintf(buffer, sizeof buffer, "%lld %s %.4f %.4f",
                          static_cast<long long>(e.frame),
                          e.type == InputEvent::Type::Down ? "down" : "move", e.at.x, e.at.y);
            break;
        case InputEvent::Type::Up:
            std::snprintf(buffer, sizeof buffer, "%lld up", static_cast<long long>(e.frame));
            break;
        case InputEvent::Type::Key:
        case InputEvent::Type::KeyHold:
        case InputEvent::Type::KeyRelease:
            std::snprintf(buffer, sizeof buffer, "%lld %s %s", static_cast<long long>(e.frame),
                          e.type == InputEvent::Type::Key       ? "key"
                          : e.type == InputEvent::Type::KeyHold ? "keydown"
                                                                : "keyup",
                          KeyName(e.key));
            break;
        case InputEvent::Type::Scroll:
            std::snprintf(buffer, sizeof buffer, "%lld scroll %.3f %.3f",
                          static_cast<long long>(e.frame), e.at.x, e.at.y);
            break;
        case InputEvent::Type::PadDown:
        case InputEvent::Type::PadUp:
            std::snprintf(buffer, sizeof buffer, "%lld pad %s %s", static_cast<long long>(e.frame),
                          ButtonName(e.button),
                          e.type == InputEvent::Type::PadDown ? "down" : "up");
            break;
        case InputEvent::Type::Stick:
            std::snprintf(buffer, sizeof buffer, "%lld stick %.3f", static_cast<long long>(e.frame),
                          e.value);
            break;
    }
    return buffer;
}

// Changes the state of the current frame, so Input::BeginFrame has to come first; run afterwards,
// it would wipe the presses just applied.
void ApplyInputEvent(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::Down:
            Input::PointerDown(e.at);
            break;
        case InputEvent::Type::Move:
            Input::PointerMove(e.at);
            break;
        case InputEvent::Type::Up:
            Input::PointerUp();
            break;
        case InputEvent::Type::Key:
            Input::KeyDown(e.key);
            break;
        case InputEvent::Type::Scroll:
            Input::Scroll(e.at);
            break;
        case InputEvent::Type::KeyHold:
            Input::KeyHold(e.key);
            break;
        case InputEvent::Type::KeyRelease:
            Input::KeyRelease(e.key);
            break;
        case InputEvent::Type::PadDown:
            Input::PadPress(e.button);
            break;
        case InputEvent::Type::PadUp:
            Input::PadRelease(e.button);
            break;
        case InputEvent::Type::Stick:
            Input::Stick(e.value);
            break;
    }
}

// next_ only moves forward, so an event is applied once, and frames that were skipped are caught
// up. With events at 3, 3 and 7, Apply(5) runs the first two in order and Apply(7) the third. This
// relies on events_ being sorted by frame.
void InputPlayer::Apply(int64_t frame) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        ApplyInputEvent(events_[next_]);
        ++next_;
    }
}

// An existing recording at this path is emptied.
bool InputRecorder::Open(const std::string& path) {
    out_.open(path, std::ios::trunc);
    return static_cast<bool>(out_);
}

void InputRecorder::Write(const InputEvent& event) {
    // After a failed open or write the stream stays in its error state, and further events are
    // dropped without a message.
    if (!out_) return;
    out_ << InputScript::Format(event) << '\n';
    // Flushed line by line, so a run that ends abruptly still leaves the events written so far.
    out_.flush();
}

}  // namespace eng
