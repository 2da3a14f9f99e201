#pragma once
// The player's sound and vibration switches: the plain keys "Sound" and "Vibration" (0 = on,
// 1 = off). The settings dialog and the home screen's drop-down both read and turn them here,
// so the two always agree. "Sound" is the effects' switch: the music has its own volume.

namespace DeviceSwitches {

bool SoundOn();
bool VibrationOn();
/// Turns the sound effects the other way: saved and flushed, and the effects are silenced or
/// heard again at once (the music plays on). Returns whether they are now on.
bool ToggleSound();
/// At start: hands the saved sound switch to the sound output. A save from before "Sound" meant
/// effects only, with it off, had silenced the music too: its music volume is turned to 0 once
/// (the player hears what they heard, and the music's volume buttons bring it back).
void ApplySaved();
/// Turns vibration the other way (saved and flushed); turning it on vibrates once. Returns
/// whether vibration is now on.
bool ToggleVibration();

}  // namespace DeviceSwitches
