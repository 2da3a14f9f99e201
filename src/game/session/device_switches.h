#pragma once
// The player's sound and vibration switches: the plain keys "Sound" and "Vibration" (0 = on,
// 1 = off). The settings dialog and the home screen's drop-down both read and turn them here,
// so the two always agree.

namespace DeviceSwitches {

bool SoundOn();
bool VibrationOn();
/// Turns sound the other way: saved and flushed, and the master volume follows (0 or 1).
/// Returns whether sound is now on.
bool ToggleSound();
/// Turns vibration the other way (saved and flushed); turning it on vibrates once. Returns
/// whether vibration is now on.
bool ToggleVibration();

}  // namespace DeviceSwitches
