/*
 * Picks a web page for the settings from the splash's state and reads the host's version code out
 * of its JSON answer. Without a splash view the service page opens.
 */
#include "game/screens/utils_pages.h"

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/bridge/game_to_platform.h"
#include "game/screens/page_links.h"
#include "game/screens/splash_view.h"

namespace Utils {

void GoToTermsOfUser() {
    const SplashView* splash = SplashView::Instance();
    const bool cashReward = splash && splash->IsOpenLuckyDogSystem();
    const PageLinks& links = PageLinks::Get();
    eng::Application::OpenURL(cashReward ? links.termsOfUse : links.service);
}

int GetUpdateAB() {
    const std::string text = GameToPlatform::GetVersionCodeAB();
    // With exceptions off, bad text yields a discarded value that is_object() rejects. {"version":
    // 12} returns 12; "12" in quotes or 12.0 ends in the logged 1.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_object()) {
        const auto it = json.find("version");
        if (it != json.end() && it->is_number_integer()) {
            const auto v = it->get<int64_t>();
            if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
        }
    }
    eng::Log::Error("json解释错误");
    return 1;
}

}  // namespace Utils
