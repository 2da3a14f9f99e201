/*
 * Keeps each switch as a saved number where 0 means on, so a key that reads 0 counts as on; a
 * toggle saves and flushes first and acts on the device afterwards.
 */
#include "game/session/device_switches.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/audio/audio_mgr.h"
#include "game/core/desktop_prefs.h"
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
    AudioMgr::ApplyEffectsSwitch();
    return on;
}

void ApplySaved() {
    // The marker is set even when sound was on. Without that, a player who turned the effects off
    // later would lose the music volume at the next start.
    if (SavedKeys::Get(SavedKeys::kSoundIsEffects) != 1) {
        if (!SoundOn()) {
            DesktopPrefs::SetMusicVolume(0);
            eng::Log::Info("sound was off for music and effects: the music volume is now 0");
        }
        SavedKeys::Set(SavedKeys::kSoundIsEffects, 1);
        eng::PlayerPrefs::Flush();
    }
    AudioMgr::ApplyEffectsSwitch();
}

bool ToggleVibration() {
    const bool on = !VibrationOn();
    SavedKeys::Set(SavedKeys::kVibration, on ? 0 : 1);
    eng::PlayerPrefs::Flush();
    if (on) eng::Application::Vibrate();
    return on;
}

}  // namespace DeviceSwitches
