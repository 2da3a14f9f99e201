#pragma once
// F12: the frame as a PNG in $XDG_PICTURES_DIR/orbstrike/ (the data folder when that is unset),
// named by the local time, and a toast that names the file once it is written.
#include <ctime>
#include <filesystem>
#include <string>

class ScreenshotKey {
  public:
    /// Asks for the next frame's picture; the toast follows when it is written or has failed.
    static void Take();
    /// Shows the toast of a finished picture, if any (called every frame).
    static void Update();

    /// $XDG_PICTURES_DIR/orbstrike when that is an absolute path, else the data folder.
    static std::filesystem::path Folder();
    /// orbstrike-YYYYMMDD-HHMMSS.png, with -2, -3... when that is taken in folder.
    static std::filesystem::path FreeName(const std::filesystem::path& folder, std::time_t when);
};
