/*
 * Fills in the cannon-specific steps of the shared shop page and dialog. Ownership comes from two
 * places, the state saved by this shop and the older panel's lock keys, and Owned joins them for
 * both the count and the page. Wearing has two steps, saving and showing, which the page can take
 * one at a time and WearCannon takes together.
 */
#include "game/session/cannon_shop.h"

#include <string>

#include "game/bridge/analytics_events.h"
#include "game/bridge/utils.h"
#include "game/session/game_manager.h"
#include "game/session/run_links.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_VIEW(CannonShop);
ORB_REGISTER_VIEW(CannonDialog);

namespace {
void SaveWornCannon(int key) {
    PlayerPrefsMgr::Instance().SetCurCannon(key);
    // The bullets' picture follows the worn cannon ("Bullets/cannon_<key>_b").
    SavedKeys::Set(SavedKeys::kActiveCannon, "cannon_" + std::to_string(key));
}
void ShowWornCannon() {
    // The link may be unset, in which case the choice is only saved.
    if (RunLinks::Get().showWornCannon) RunLinks::Get().showWornCannon();
}
}  // namespace

void CannonShop::WearCannon(int key) {
    SaveWornCannon(key);
    ShowWornCannon();
}

int CannonShop::OwnedCount() {
    int owned = 0;
    for (int i = 0; i < kMaxItems; ++i) owned += Owned(i) ? 1 : 0;
    return owned;
}

// Key 0 can be owned only through its saved state. For key 2, a value of 1 under "lockCannon_2" is
// enough, even if this shop's state is not UnLocked.
bool CannonShop::Owned(int key) {
    if (PlayerPrefsMgr::Instance().GetCannonState(key) == ECannonState::UnLocked) return true;
    // The older panel's lock of this cannon ("lockCannon_<key>"; its first cannon has none).
    const std::string lock = "lockCannon_" + std::to_string(key);
    return key > 0 && SavedKeys::Get(SavedKeys::CannonLock(lock)) == 1;
}

// A Locked cannon whose older lock is open is reported as UnLocked, without writing that back.
// Other states pass through unchanged.
int CannonShop::State(int key) const {
    const ECannonState state = PlayerPrefsMgr::Instance().GetCannonState(key);
    if (state == ECannonState::Locked && Owned(key))
        return static_cast<int>(ECannonState::UnLocked);
    return static_cast<int>(state);
}

int CannonShop::Worn() const {
    return PlayerPrefsMgr::Instance().CurCannon();
}

void CannonShop::SetWorn(int key) {
    SaveWornCannon(key);
}

void CannonShop::ShowWorn() {
    ShowWornCannon();
}

void CannonShop::OpenDialog(int key, int price) {
    UIMgr::GetView<CannonDialog>()->Open(key, price);
}

void CannonShop::OpenPanel() {
    if (GameManager* gm = GameManager::instace()) gm->CannonsShopAppear();
}

std::string CannonDialog::IconPath(int itemKey) const {
    return "Cannons/cannon_" + std::to_string(itemKey);
}

void CannonDialog::BeforePurchase() {
    // Reported counting from one: key 0 is sent as "1".
    Utils::Upload103(AnalyticsEvent::kWeaponUnlock, {}, std::to_string(key + 1));
}

void CannonDialog::Unlock() {
    PlayerPrefsMgr::Instance().SetCannonState(key, ECannonState::UnLocked);
    CannonShop::WearCannon(key);
}

void CannonDialog::RefreshPage() {
    auto* page = UIMgr::GetView<CannonShop>();
    page->OnShow();
    page->ShowPurchase(key, balanceBefore);
}
