#include "game/ui/fading.h"

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/platform/std_compat.h"
#include "engine/render/resources.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/utils.h"
#include "game/storage/saved_keys.h"
#include "game/ui/toast.h"
#include "game/ui/ui_mgr.h"
#include "game/ui/utils_routines.h"

ORB_REGISTER_COMPONENT(Fading);

namespace {

std::string Decimal(double seconds) {
    char buf[32];
    auto [end, ec] = eng::ToChars(buf, buf + sizeof buf, static_cast<float>(seconds));
    return ec == std::errc() ? std::string(buf, end) : std::to_string(seconds);
}

// The coin balance the quit report sends: the saved balance the game manager keeps.
int CoinBalance() {
    return SavedKeys::Get(SavedKeys::kAmountOfCoins);
}

}  // namespace

void Fading::Fields(eng::FieldVisitor& v) {
    v.Field("fadeOutTexture", fadeOutTexture);
    v.Field("fadeSpeed", fadeSpeed);
    v.Field("drawDepth", drawDepth);
    v.Field("alpha", alpha);
    v.Field("fadeDir", fadeDir);
}

void Fading::Awake() {
    *quitGame_ = 0;
    if (!fadeOutTexture.empty()) texture_ = eng::Resources::LoadTexture(fadeOutTexture);
    // The callback captures this, so OnDestroy has to unsubscribe, or a later scene load would
    // call into a destroyed component.
    sceneSubscription_ =
        eng::World::Get().OnSceneLoaded([this](const std::string&) { fadeDir = -1; });
}

void Fading::OnEnable() {
    eng::Renderer::AddLayer(this);
}
void Fading::OnDisable() {
    eng::Renderer::RemoveLayer(this);
}

void Fading::OnDestroy() {
    eng::Renderer::RemoveLayer(this);
    eng::World::Get().Unsubscribe(sceneSubscription_);
}

float Fading::BeginFade(int direction) {
    fadeDir = direction;
    return fadeSpeed;
}

void Fading::LateUpdate() {
    // One step of the overlay per frame, drawn or not, so headless runs fade alike. Real time:
    // a pause in the first moments of a scene must not leave its dialog under a half fade.
    alpha = eng::Clamp01(alpha + fadeDir * fadeSpeed * eng::Time::unscaledDeltaTime());
    // After every Update, so a back press that closed a view or a panel this frame is known to
    // be taken and does not also ask to quit.
    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape) || eng::World::Get().sceneName() != "menu")
        return;
    if (UIMgr* ui = UIMgr::Instance(); ui && ui->BackTaken()) return;
    OnBackKey();
}

void Fading::Draw(eng::Renderer& renderer) {
    if (alpha <= 0) return;
    const eng::Rect all{0, 0, static_cast<float>(eng::Screen::width()),
                        static_cast<float>(eng::Screen::height())};
    if (texture_) {
        eng::Rect src{0, 0, static_cast<float>(texture_->width()),
                      static_cast<float>(texture_->height())};
        // The white tint leaves the picture's colours alone; only alpha fades it.
        renderer.DrawTexture(*texture_, src, all, 0, {1, 1, 1, alpha});
    } else {
        renderer.FillRect(all, {0, 0, 0, alpha});
    }
}

void Fading::OnBackKey() {
    if (*quitGame_ == 0) {
        UIMgr::GetView<Toast>()->OpenMsg(kQuitToast);
        *quitGame_ = 1;
        // The wait can outlast this component, so it holds only a weak reference: once the
        // component is gone, lock() gives null and nothing is written.
        std::weak_ptr<int> flag = quitGame_;
        Utils::WaitForSeconds(1.0f, [flag] {
            if (auto f = flag.lock()) *f = 0;
        });
        return;
    }
    GameToPlatform::QuitGame();
    eng::Log::Trace("退出游戏");
    Utils::Upload103("bs_quit", "", Decimal(eng::Time::realtimeSinceStartup()), "");
    Utils::Upload103("bs_cash", "", GameToPlatform::GetCreditsCash(), "");
    Utils::Upload103("bs_coin", "", std::to_string(CoinBalance()), "");
}
