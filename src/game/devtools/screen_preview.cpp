#include "game/devtools/screen_preview.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/scene/component_registry.h"
#include "game/bridge/game_to_platform.h"
#include "game/devtools/tour.h"
#include "game/storage/saved_keys.h"
#include "game/ui/full_view.h"
#include "game/ui/toast.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_COMPONENT(ScreenPreview);

void ScreenPreview::Fields(eng::FieldVisitor& v) {
    v.Field("interval", interval);
    v.Field("views", views);
    v.Field("skip", skip);
    v.Field("toast", toast);
    v.Field("toastAt", toastAt);
    v.Field("hostScreens", hostScreens);
}

void ScreenPreview::Start() {
    // The views read the saved level ("LEVEL1" on the title card); a fresh store has 0, which
    // the home screen turns into 1 before any player sees a level.
    if (SavedKeys::Get(SavedKeys::kLevel) == 0) SavedKeys::Set(SavedKeys::kLevel, 1);
    StartCoroutine(Run());
}

std::vector<std::string> ScreenPreview::Playlist() const {
    if (!views.empty()) return views;
    std::vector<std::string> all = UIMgr::ViewTypeNames();
    std::erase_if(all, [this](const std::string& name) {
        return std::find(skip.begin(), skip.end(), name) != skip.end();
    });
    return all;
}

eng::Routine ScreenPreview::Run() {
    co_await eng::WaitForSecondsRealtime(1);
    IView* last = nullptr;
    const float toastAfter = std::clamp(toastAt, 0.0f, interval);
    for (const std::string& name : Playlist()) {
        IView* view = UIMgr::GetView(name);
        if (!view) continue;
        if (last) last->Hide();
        // A message the last view opened over itself goes too.
        if (IView* over = UIMgr::Instance() ? UIMgr::Instance()->currentView() : nullptr;
            over && over != last)
            over->Hide();
        eng::Log::Info("preview: " + name + " at frame " + std::to_string(eng::Time::frameCount()));
        view->Open();
        last = view;
        if (toast.empty()) {
            co_await eng::WaitForSecondsRealtime(interval);
            continue;
        }
        co_await eng::WaitForSecondsRealtime(toastAfter);
        if (Toast* t = UIMgr::GetView<Toast>()) t->OpenMsg(toast);
        co_await eng::WaitForSecondsRealtime(interval - toastAfter);
    }
    if (last) last->Hide();
    if (hostScreens) co_await HostScreens();
}

eng::Routine ScreenPreview::HostScreens() {
    // The host's own screens, asked for as the game asks for them.
    Tour& tour = Tour::Instance();
    eng::Log::Info("preview: the host's screens at frame " +
                   std::to_string(eng::Time::frameCount()));
    GameToPlatform::ShowBanner(true);
    tour.ShootIn(30, "host_banner");
    co_await eng::WaitForSecondsRealtime(1);
    GameToPlatform::WatchVideo([](const std::string&) {});
    tour.ShootIn(20, "host_video");
    tour.ShootIn(160, "host_video");
    co_await eng::WaitForSecondsRealtime(6);
    GameToPlatform::PlayFullAd(0);
    tour.ShootIn(40, "host_full_ad");
    co_await eng::WaitForSecondsRealtime(3);
    GameToPlatform::ShowBanner(false);
    // The cash programme's screens: the slot (it closes by itself) and the cash-out screen
    // (left with the back key, as a player would).
    GameToPlatform::ShowLuckyDogSlot();
    tour.ShootIn(150, "host_slot");
    co_await eng::WaitForSecondsRealtime(6);
    GameToPlatform::ShowLuckyDogCashOut();
    tour.ShootIn(20, "host_cash_out");
    co_await eng::WaitForSecondsRealtime(1);
    eng::Input::KeyDown(eng::KeyCode::Escape);
}
