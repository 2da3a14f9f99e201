/*
 * Each switch is stored inverted, so a key that reads as 0 counts as on. A toggle saves and
 * flushes first, then acts on the device.
 */
#include "game/session/device_switches.h"

#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/prefs/player_prefs.h"
#include "game/storage/saved_keys.h"

namespace DeviceSwitches {

bool SoundOn() {
    return SavedKeys::Get(SavedKeys::kSound) == 0;
}

bool VibrationOn() {
    return SavedKeys::Get(SavedKeys::kVibration) == 0;
}

bool ToggleSound() {
    const bool on = !SoundOn();
    SavedKeys::Set(SavedKeys::kSound, on ? 0 : 1);
    eng::PlayerPrefs::Flush();
    eng::AudioDevice::SetMasterVolume(on ? 1.0f : 0.0f);
    return on;
}

bool ToggleVibration() {
    const bool on = !VibrationOn();
    SavedKeys::Set(SavedKeys::kVibration, on ? 0 : 1);
    eng::PlayerPrefs::Flush();
    // Only turning it on buzzes, and by then the new state is already saved.
    if (on) eng::Application::Vibrate();
    return on;
}

}  // namespace DeviceSwitches
