/*
 * Reads and writes the comfort settings through the preference store, with one pair of helpers for
 * volumes and one for switches. The volume and fullscreen setters save first and then hand the
 * result to the engine, while the other switches are just stored for whoever reads them. Apply
 * pushes the saved state to the engine, subject to a window override that lives in memory and is
 * never saved.
 */
#include "game/core/desktop_prefs.h"

#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/process_state.h"
#include "engine/prefs/player_prefs.h"

namespace {

// Must be set before Apply runs to have an effect there; a state reset clears it.
bool keepWindow = false;
ORB_REGISTER_RESET(ResetStage::State, "DesktopPrefs", [] { keepWindow = false; });

float Volume(std::string_view key) {
    const float v = eng::PlayerPrefs::GetFloat(key, 1.0f);
    // A damaged entry is no reason for silence or for a blast.
    if (!std::isfinite(v)) return 1.0f;
    // Clamped on reading too, since the stored number need not have come from SaveVolume.
    return v < 0 ? 0.0f : (v > 1 ? 1.0f : v);
}

void SaveVolume(std::string_view key, float volume) {
    // Steps of a tenth, so ten presses of a button always reach the end exactly.
    const float v = std::round((std::isfinite(volume) ? volume : 1.0f) * 10.0f) / 10.0f;
    eng::PlayerPrefs::SetFloat(key, v < 0 ? 0.0f : (v > 1 ? 1.0f : v));
    eng::PlayerPrefs::Flush();
}

bool Switch(std::string_view key, bool absent) {
    return eng::PlayerPrefs::GetInt(key, absent ? 1 : 0) != 0;
}

void SaveSwitch(std::string_view key, bool on) {
    eng::PlayerPrefs::SetInt(key, on ? 1 : 0);
    eng::PlayerPrefs::Flush();
}

}  // namespace

float DesktopPrefs::MusicVolume() {
    return Volume(kMusicVolume);
}
void DesktopPrefs::SetMusicVolume(float volume) {
    SaveVolume(kMusicVolume, volume);
    // Reads the volume back instead of passing the argument, so the output gets the rounded and
    // clamped value that was saved.
    eng::AudioDevice::SetGroupVolume(eng::AudioGroup::Music, MusicVolume());
}
float DesktopPrefs::EffectsVolume() {
    return Volume(kEffectsVolume);
}
void DesktopPrefs::SetEffectsVolume(float volume) {
    SaveVolume(kEffectsVolume, volume);
    eng::AudioDevice::SetGroupVolume(eng::AudioGroup::Effects, EffectsVolume());
}

bool DesktopPrefs::Fullscreen() {
    return Switch(kFullscreen, false);
}
void DesktopPrefs::SetFullscreen(bool on) {
    SaveSwitch(kFullscreen, on);
    eng::Application::SetFullscreen(on);
}
bool DesktopPrefs::FocusPause() {
    return Switch(kFocusPause, true);
}
void DesktopPrefs::SetFocusPause(bool on) {
    SaveSwitch(kFocusPause, on);
}
bool DesktopPrefs::BallMarks() {
    return Switch(kBallMarks, false);
}
void DesktopPrefs::SetBallMarks(bool on) {
    SaveSwitch(kBallMarks, on);
}
bool DesktopPrefs::ReducedFlashes() {
    return Switch(kReducedFlashes, false);
}
void DesktopPrefs::SetReducedFlashes(bool on) {
    SaveSwitch(kReducedFlashes, on);
}

void DesktopPrefs::Apply() {
    eng::AudioDevice::SetGroupVolume(eng::AudioGroup::Music, MusicVolume());
    eng::AudioDevice::SetGroupVolume(eng::AudioGroup::Effects, EffectsVolume());
    // This can turn fullscreen on but never off, so a saved "off" leaves a window that is already
    // fullscreen as it is.
    if (Fullscreen() && !keepWindow && !eng::Application::isFullscreen())
        eng::Application::SetFullscreen(true);
}

void DesktopPrefs::KeepWindowThisRun(bool keep) {
    keepWindow = keep;
}
bool DesktopPrefs::keepsWindowThisRun() {
    return keepWindow;
}
