/*
 * Saves a frame as a picture and reports the outcome in a toast. Take picks a folder and a free
 * name and asks the application for the picture; the callback leaves a text in pending, and Update
 * shows it. Failures before the picture is written use the same slot, so a newer text replaces one
 * not yet shown.
 */
#include "game/ui/screenshot_key.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/process_state.h"
#include "game/ui/toast.h"
#include "game/ui/ui_mgr.h"

namespace {

// The toast of the last picture, waiting for the next frame's update (the picture is written
// while the frame draws, when no view may open).
std::optional<std::string> pending;

}  // namespace

ORB_REGISTER_RESET(ResetStage::State, "ScreenshotKey", [] { pending.reset(); });

std::filesystem::path ScreenshotKey::Folder() {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    if (pictures && *pictures && std::filesystem::path(pictures).is_absolute())
        return std::filesystem::path(pictures) / "orbstrike";
    return eng::Paths::DataDir();
}

std::filesystem::path ScreenshotKey::FreeName(const std::filesystem::path& folder,
                                              std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path name = folder / ("orbstrike-" + std::string(stamp) + ".png");
    // With the plain name and -2 both present, the loop stops at n = 3.
    for (int n = 2; std::filesystem::exists(name); ++n)
        name = folder / ("orbstrike-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    return name;
}

void ScreenshotKey::Take() {
    const std::filesystem::path folder = Folder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists sets no error, so only a real failure ends here.
    if (ec) {
        eng::Log::Error("no screenshot: the folder " + folder.string() +
                        " cannot be made: " + ec.message());
        pending = "Screenshot failed: " + folder.string() + " cannot be made";
        return;
    }
    const std::filesystem::path file =
        FreeName(folder, std::chrono::system_clock::to_time_t(eng::Application::Now()));
    // The callback can run after Take has returned, so it holds its own copy of the path.
    const bool asked = eng::Application::RequestScreenshot(file.string(), [file](bool written) {
        if (written) {
            eng::Log::Info("screenshot written: " + file.string());
            pending = "Screenshot saved: " + file.filename().string();
        } else {
            eng::Log::Error("the screenshot " + file.string() + " could not be written");
            pending = "Screenshot failed";
        }
    });
    if (!asked) pending = "Screenshot failed";
}

void ScreenshotKey::Update() {
    if (!pending) return;
    const std::string text = std::move(*pending);
    // Moving the string out leaves the optional engaged; without the reset a toast would open
    // again on every frame.
    pending.reset();
    if (Toast* toast = UIMgr::GetView<Toast>()) toast->OpenMsg(text);
}
