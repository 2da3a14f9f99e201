#pragma once
// The desktop edition's comfort settings, kept in the preference store under "Desktop." names:
// the music and effects volumes, fullscreen, the pause when the window loses focus, marks on the
// balls for colour-blind play and softer flashes. Every setter saves at once; Apply hands the
// volumes and fullscreen to the engine at start.
#include <string_view>

class DesktopPrefs {
  public:
    static constexpr std::string_view kMusicVolume = "Desktop.MusicVolume";
    static constexpr std::string_view kEffectsVolume = "Desktop.EffectsVolume";
    static constexpr std::string_view kFullscreen = "Desktop.Fullscreen";
    static constexpr std::string_view kFocusPause = "Desktop.FocusPause";
    static constexpr std::string_view kBallMarks = "Desktop.BallMarks";
    static constexpr std::string_view kReducedFlashes = "Desktop.ReducedFlashes";
    /// One step of the volume buttons.
    static constexpr float kVolumeStep = 0.1f;

    /// 0..1; 1 when never set.
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static float EffectsVolume();
    static void SetEffectsVolume(float volume);
    /// Off when never set.
    static bool Fullscreen();
    static void SetFullscreen(bool on);
    /// On when never set.
    static bool FocusPause();
    static void SetFocusPause(bool on);
    /// Off when never set.
    static bool BallMarks();
    static void SetBallMarks(bool on);
    /// Off when never set.
    static bool ReducedFlashes();
    static void SetReducedFlashes(bool on);

    /// Gives the saved volumes to the sound output and turns fullscreen on when it was saved on
    /// (a window started fullscreen from the command line stays so), unless this run keeps its
    /// window.
    static void Apply();
    /// This run opens in a window even when fullscreen was saved (the command line asked for a
    /// window); the saved choice is left as it is, and F11 still changes and saves it.
    static void KeepWindowThisRun(bool keep);
    static bool keepsWindowThisRun();
};
