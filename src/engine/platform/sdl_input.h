#pragma once
// Turns SDL's keyboard and game controller events into input events: presses (Escape, Return,
// F keys; Alt+Enter is F11), held keys (arrows, A, D, Space), gamepad buttons and the left
// stick. Opens controllers as they are plugged in and closes them as they go; the first one
// open is "the" gamepad, which can also rumble.
#include <functional>
#include <vector>

#include "engine/platform/input_script.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class SdlInput {
  public:
    using Feed = std::function<void(const InputEvent&)>;
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Starts SDL's game controller support and opens the pads already plugged in.
    void Open();
    /// Closes every pad (before SDL itself closes).
    void Close();
    /// Handles e when it is a key or controller event (true), feeding what it means.
    bool Handle(const SDL_Event& e, int64_t frame, const Feed& feed);
    bool hasGamepad() const { return !pads_.empty(); }
    /// A short rumble of the gamepad; false when there is none or it cannot.
    bool Rumble();

  private:
    void Add(int deviceIndex);
    void Remove(int instanceId, int64_t frame, const Feed& feed);
    std::vector<_SDL_GameController*> pads_;
    float stick_ = 0;
};

}  // namespace eng
