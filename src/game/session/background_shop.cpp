/*
 * Fills in the background-specific steps that the shared shop page and dialog leave open.
 * Ownership and the worn index live in PlayerPrefsMgr, and the game manager is asked to show the
 * result. A purchase runs through the dialog's Unlock, which saves and shows the picture, and
 * RefreshPage, which brings the page up to date.
 */
#include "game/session/background_shop.h"

#include <string>

#include "game/session/game_manager.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_VIEW(BackgroundShop);
ORB_REGISTER_VIEW(BackGroundDialog);

namespace {
void ShowWornBackground() {
    // The call carries no index, so the worn background must be saved before it. With no game
    // manager, the choice is saved but not shown.
    if (GameManager* gm = GameManager::instace()) gm->SetBackGround();
}
}  // namespace

int BackgroundShop::OwnedCount() {
    int owned = 0;
    for (int i = 0; i < kMaxItems; ++i) {
        if (PlayerPrefsMgr::Instance().GetBackGroundState(i) == EBackGroundState::UnLocked) ++owned;
    }
    return owned;
}

int BackgroundShop::State(int key) const {
    return static_cast<int>(PlayerPrefsMgr::Instance().GetBackGroundState(key));
}

int BackgroundShop::Worn() const {
    return PlayerPrefsMgr::Instance().CurBackGround();
}

void BackgroundShop::SetWorn(int key) {
    PlayerPrefsMgr::Instance().SetCurBackGround(key);
}

void BackgroundShop::ShowWorn() {
    ShowWornBackground();
}

void BackgroundShop::OpenDialog(int key, int price) {
    UIMgr::GetView<BackGroundDialog>()->Open(key, price);
}

void BackgroundShop::OpenPanel() {
    if (GameManager* gm = GameManager::instace()) gm->SkinShopAppear();
}

std::string BackGroundDialog::IconPath(int itemKey) const {
    return "skin_" + std::to_string(itemKey);
}

// Buying also wears the background: it is marked as owned, then saved as worn, and only then
// shown.
void BackGroundDialog::Unlock() {
    PlayerPrefsMgr::Instance().SetBackGroundState(key, EBackGroundState::UnLocked);
    PlayerPrefsMgr::Instance().SetCurBackGround(key);
    ShowWornBackground();
}

void BackGroundDialog::RefreshPage() {
    auto* page = UIMgr::GetView<BackgroundShop>();
    page->OnShow();
    page->ShowPurchase(key, balanceBefore);
}
