#include "game/session/older_cannon_panel.h"

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/sound_fx.h"
#include "game/config/sound_ids.h"
#include "game/core/run_stats.h"
#include "game/session/cannon_shop.h"
#include "game/session/game_manager.h"
#include "game/session/panel_scroll.h"
#include "game/session/run_links.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/price_button.h"
#include "game/ui/ui_button.h"

ORB_REGISTER_COMPONENT(CannonsShopManager);

void CannonsShopManager::Fields(eng::FieldVisitor& v) {
    v.Refs("lookedCannons", lookedCannons);
    v.Ref("content", content);
    v.Ref("priceCannon", priceCannon);
    v.Ref("numberOfCannons", numberOfCannons);
}

void CannonsShopManager::Start() {
    price = SavedKeys::Get(SavedKeys::kPriceCannon);
    unlookedCannonsNumber = SavedKeys::Get(SavedKeys::kCannonsNumber);
    if (price == 0) price = 200;
    for (eng::GameObject* lock : lookedCannons) {
        if (lock && SavedKeys::Get(SavedKeys::CannonLock(lock->name())) == 1)
            lock->SetActive(false);
    }
    if (unlookedCannonsNumber == 0) unlookedCannonsNumber = 1;
    BindItems();
    ShowOwnedAndWorn();
}

int CannonsShopManager::IndexOf(const std::string& name) {
    const size_t bar = name.rfind('_');
    if (bar == std::string::npos || bar + 1 >= name.size()) return -1;
    int n = 0;
    for (size_t i = bar + 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || n > 1000) return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

void CannonsShopManager::ShowOwnedAndWorn() {
    if (!content) return;
    const int worn = PlayerPrefsMgr::Instance().CurCannon();
    eng::GameObject* list = content->gameObject();
    for (size_t i = 0; i < list->childCount(); ++i) {
        eng::GameObject* item = list->GetChild(i);
        const int index = IndexOf(item->name());
        if (index < 0) continue;
        if (eng::GameObject* mark = item->Find("img_worn")) mark->SetActive(index == worn);
        // What the cannon shop page bought opens its lock here as well.
        for (eng::GameObject* lock : lookedCannons) {
            if (lock && lock->parent() == item && lock->activeSelf() && CannonShop::Owned(index))
                lock->SetActive(false);
        }
    }
}

void CannonsShopManager::BindItems() {
    if (!content) return;
    eng::GameObject* list = content->gameObject();
    for (size_t i = 0; i < list->childCount(); ++i) {
        eng::GameObject* item = list->GetChild(i);
        auto* button = item->GetComponent<UIButton>();
        if (!button) continue;
        button->OnClick([this, item](UIButton*) {
            // A cannon still behind its lock cannot be chosen.
            for (eng::GameObject* lock : lookedCannons) {
                if (lock && lock->parent() == item && lock->activeSelf()) return;
            }
            ChangeCannon(item->name());
        });
    }
}

int CannonsShopManager::CentredLock(float x) {
    if (x > 2.4f && x < 2.7f) return 0;
    if (x > 0.6f && x < 1.0f) return 1;
    if (x > -1.1f && x < -0.8f) return 2;
    if (x > -2.8f && x < -2.5f) return 3;
    if (x < -4.3f) return 4;
    return -1;
}

void CannonsShopManager::Update() {
    ShowOwnedAndWorn();
    // Owned here or on the page: the first cannon and every lock opened.
    int owned = 1;
    for (const eng::GameObject* lock : lookedCannons) owned += lock && !lock->activeSelf() ? 1 : 0;
    if (numberOfCannons) numberOfCannons->SetText(std::to_string(owned) + "/6");
    if (priceCannon) priceCannon->SetText(GameManager::CoinText(price));
    ShowAffordable();
    if (!unlook) return;  // where the list stands matters only to a pending unlock
    const int lock = CentredLock(PanelScroll::WorldX(content));
    if (lock < 0 || static_cast<size_t>(lock) >= lookedCannons.size()) return;
    eng::GameObject* cover = lookedCannons[static_cast<size_t>(lock)];
    if (!cover || !cover->activeSelf()) return;
    UnlookCannon(cover, price);
    unlook = false;
}

void CannonsShopManager::UnlookButton() {
    // A refused press has shown its message already; it leaves nothing pending.
    if (UnlockButton() && !UnlockButton()->GetEnabled()) return;
    unlook = true;
}

UIButton* CannonsShopManager::UnlockButton() const {
    if (!priceCannon || !priceCannon->gameObject()->parent()) return nullptr;
    return priceCannon->gameObject()->parent()->GetComponent<UIButton>();
}

void CannonsShopManager::ShowAffordable() {
    // Any screen may spend or earn coins, so the saved balance is read each frame; the button
    // changes only when the answer does.
    const int affordable = SavedKeys::Get(SavedKeys::kAmountOfCoins) >= price ? 1 : 0;
    if (affordable == shownAffordable) return;
    shownAffordable = affordable;
    PriceButton::Show(UnlockButton(), priceCannon, affordable == 1);
}

void CannonsShopManager::UnlookCannon(eng::GameObject* lookedCannon, int iPrice) {
    eng::Log::Info(std::to_string(iPrice));
    // The balance as saved now, never a copy taken earlier: upgrades and the shop pages may
    // have spent coins since this panel started.
    const int money = SavedKeys::Get(SavedKeys::kAmountOfCoins);
    if (money < iPrice) return;
    lookedCannon->SetActive(false);
    const int left = money - iPrice;
    SavedKeys::Set(SavedKeys::kAmountOfCoins, left);
    SavedKeys::Set(SavedKeys::CannonLock(lookedCannon->name()), 1);
    price = eng::SaturatingMul(price, 3);
    unlookedCannonsNumber += 1;
    SavedKeys::Set(SavedKeys::kPriceCannon, price);
    SavedKeys::Set(SavedKeys::kCannonsNumber, unlookedCannonsNumber);
    eng::PlayerPrefs::Flush();
    RunStats::Get().coinsSpent += iPrice;
    SoundFx::Sting(SoundId::kPurchase);
    if (GameManager* gm = GameManager::instace()) {
        gm->amountOfCoins = left;
        gm->InitUpgradeBtn();
    }
}

void CannonsShopManager::ChangeCannon(const std::string& name) {
    SavedKeys::Set(SavedKeys::kActiveCannon, name);
    // Worn as the page wears it: the page's own key too, and the home screen's cannon.
    if (const int index = IndexOf(name); index >= 0) {
        PlayerPrefsMgr::Instance().SetCurCannon(index);
        if (RunLinks::Get().showWornCannon) RunLinks::Get().showWornCannon();
    }
    eng::PlayerPrefs::Flush();
    ShowOwnedAndWorn();
}

void CannonsShopManager::OnApplicationQuit() {
    eng::PlayerPrefs::Flush();
}
