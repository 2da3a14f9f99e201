/*
 * Translates SDL keyboard and controller events into InputEvents stamped with the caller's frame,
 * and hands each to the caller's feed before Handle returns. Handle is the way in: the lookup
 * functions choose a code or yield nothing, while device events go to Add and Remove, which keep
 * pads_ in order of opening. stick_ holds the last stick value fed, so only changes go out. Open
 * starts the SDL subsystem that controller events come from; Close gives back what Add opened.
 */
#include "engine/platform/sdl_input.h"

#include <SDL.h>

#include <cmath>
#include <optional>

#include "engine/core/log.h"

namespace eng {

namespace {

// Keys that act once when pressed and get no release event. It takes the whole keysym because
// modifiers decide: Enter with Alt gives F11, and Q counts only with Ctrl.
std::optional<KeyCode> PressedKey(const SDL_Keysym& k) {
    switch (k.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return (k.mod & KMOD_ALT) ? KeyCode::F11 : KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F2:
            return KeyCode::F2;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_F12:
            return KeyCode::F12;
        case SDLK_q:
            if (k.mod & KMOD_CTRL) return KeyCode::Quit;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Keys whose release matters too. Handle asks this on key down and on key up, so a code listed
// here gets both a KeyHold and a KeyRelease.
std::optional<KeyCode> HeldKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_SPACE:
            return KeyCode::Space;
        default:
            return std::nullopt;
    }
}

std::optional<PadButton> Button(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlInput::~SdlInput() {
    Close();
}

void SdlInput::Close() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    // Emptying the list lets the destructor call Close again after an explicit one without closing
    // a pad twice.
    pads_.clear();
}

void SdlInput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("no gamepad support: ") + SDL_GetError());
        return;
    }
    // Pads present at start arrive as "added" events too; Add ignores one opened twice.
}

void SdlInput::Add(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    for (SDL_GameController* open : pads_) {
        if (open == pad) return;
    }
    pads_.push_back(pad);
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
}

// instanceId names an opened device, unlike the device index Add takes, so each open pad is asked
// for its id. An id that matches none changes nothing.
void SdlInput::Remove(int instanceId, int64_t frame, const Feed& feed) {
    for (size_t i = 0; i < pads_.size(); ++i) {
        SDL_Joystick* stick = SDL_GameControllerGetJoystick(pads_[i]);
        if (SDL_JoystickInstanceID(stick) != instanceId) continue;
        SDL_GameControllerClose(pads_[i]);
        pads_.erase(pads_.begin() + static_cast<long>(i));
        Log::Info("gamepad disconnected");
        // Nothing stays held by a pad that is gone.
        for (PadButton b :
             {PadButton::A, PadButton::B, PadButton::Start, PadButton::Left, PadButton::Right}) {
            if (Input::GetPadButton(b)) feed({frame, InputEvent::Type::PadUp, {}, {}, b});
        }
        // The assignment inside the braces resets stick_ as the 0 is fed. Left at its old value,
        // it would make Handle drop an equal first reading from the next pad.
        if (stick_ != 0) feed({frame, InputEvent::Type::Stick, {}, {}, {}, stick_ = 0});
        return;
    }
}

bool SdlInput::Handle(const SDL_Event& e, int64_t frame, const Feed& feed) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Auto-repeat is swallowed, so a key kept down gives one event.
            if (e.key.repeat) return true;
            if (auto held = HeldKey(e.key.keysym.sym)) {
                feed({frame, InputEvent::Type::KeyHold, {}, *held});
            } else if (auto key = PressedKey(e.key.keysym)) {
                feed({frame, InputEvent::Type::Key, {}, *key});
            }
            return true;
        case SDL_KEYUP:
            if (auto held = HeldKey(e.key.keysym.sym)) {
                feed({frame, InputEvent::Type::KeyRelease, {}, *held});
            }
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            Add(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(e.cdevice.which, frame, feed);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = Button(e.cbutton.button)) {
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                feed({frame,
                      down ? InputEvent::Type::PadDown : InputEvent::Type::PadUp,
                      {},
                      {},
                      *b});
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return true;
            // Hundredths, and nothing inside the dead zone: a resting stick sends no stream of
            // tiny changes into a recording.
            float x = std::round(e.caxis.value / 327.67f) / 100.0f;
            // A raw 16384 has become 50 hundredths, 0.5, and the extreme -32768 has rounded to -1.
            // Values inside the dead zone collapse to 0, so letting go feeds a single 0.
            if (std::fabs(x) < Input::kStickDeadZone) x = 0;
            if (x > 1) x = 1;
            if (x < -1) x = -1;
            if (x != stick_) {
                stick_ = x;
                feed({frame, InputEvent::Type::Stick, {}, {}, {}, x});
            }
            return true;
        }
        default:
            return false;
    }
}

bool SdlInput::Rumble() {
    if (pads_.empty()) return false;
    // SDL takes the low and high frequency motor strengths, then milliseconds, and returns 0 on
    // success. The front pad is the one open longest; when it goes, the next moves up.
    return SDL_GameControllerRumble(pads_.front(), 0xA000, 0xC000, 180) == 0;
}

}  // namespace eng
