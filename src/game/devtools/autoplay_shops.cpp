/*
 * Tells the caller which object to tap so that the bot visits two shops, buys at most one item in
 * each per visit and leaves again. Nothing is tapped here: Next looks at the view in front and
 * returns one button, and the following call sees what that tap changed. Both shops share one
 * table of view pointers and two flags per visit. The pointers are fetched again by each query
 * before use, while the flags last until NewVisit or a reset clears them.
 */
#include "game/devtools/autoplay_shops.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/process_state.h"
#include "engine/scene/world.h"
#include "game/devtools/autoplay_dialogs.h"
#include "game/session/background_shop.h"
#include "game/session/cannon_shop.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/ui_mgr.h"

namespace {

struct Shop {
    ShopPage* page;
    ShopDialog* dialog;
    const char* homeButton;
    bool looked;  // opened on this visit
    bool tapped;  // an item was tapped on this visit
};

const Shop kUnbound[2] = {{nullptr, nullptr, "Canvas/btn_cannons", false, false},
                          {nullptr, nullptr, "Canvas/btn_skins", false, false}};
Shop g_shops[2] = {kUnbound[0], kUnbound[1]};

// The views go with the world: forget them while they still live.
ORB_REGISTER_RESET(ResetStage::Observers, "AutoplayShops",
                   [] { std::copy(std::begin(kUnbound), std::end(kUnbound), g_shops); });

// Runs first in Ahead, InFront and Next, because the page and dialog pointers are null at start-up
// and again after a reset.
void Bind() {
    g_shops[0].page = UIMgr::GetView<CannonShop>();
    g_shops[0].dialog = UIMgr::GetView<CannonDialog>();
    g_shops[1].page = UIMgr::GetView<BackgroundShop>();
    g_shops[1].dialog = UIMgr::GetView<BackGroundDialog>();
}

/// The cheapest locked item the saved coins cover, or -1.
int Affordable(ShopPage* page) {
    if (!page->loaded() || !page->Content) return -1;
    const int coins = SavedKeys::Get(SavedKeys::kAmountOfCoins);
    int best = -1, bestPrice = INT_MAX;
    // The strict price comparison keeps the earlier item on a tie. With 500 coins and locked items
    // at 300, 200 and 200, the result is index 1. A negative price is passed over.
    for (size_t i = 0; i < page->Content->childCount(); ++i) {
        eng::GameObject* money = page->Content->GetChild(i)->Find("lb_money");
        if (!money || !money->activeSelf()) continue;  // unlocked: no price shown
        const int price = page->ItemPrice(static_cast<int>(i));
        if (price >= 0 && price <= coins && price < bestPrice) {
            best = static_cast<int>(i);
            bestPrice = price;
        }
    }
    return best;
}

}  // namespace

bool AutoplayShops::Ahead() {
    Bind();
    // Stays at INT_MAX when every upgrade is capped; then any affordable item puts its shop ahead.
    int cheapestUpgrade = INT_MAX;
    const struct {
        const SavedKeys::IntKey& price;
        const char* cap;
    } upgrades[] = {{SavedKeys::kPPower, "pPower"},
                    {SavedKeys::kPSpeed, "pSpeed"},
                    {SavedKeys::kPCoins, "pCoins"}};
    for (const auto& u : upgrades) {
        if (PlayerPrefsMgr::Instance().GetPropertyIsMAX(u.cap)) continue;
        cheapestUpgrade = std::min(cheapestUpgrade, SavedKeys::Get(u.price));
    }
    for (Shop& s : g_shops) {
        // A shop already looked into no longer counts, so the upgrades get their turn after it.
        const int item = s.looked ? -1 : Affordable(s.page);
        if (item < 0) continue;
        const int price = s.page->ItemPrice(item);
        // With the cheapest upgrade at 100, an item at 200 goes first and one at 201 waits. The
        // product is taken in 64 bits because doubling a large price could overflow an int.
        if (cheapestUpgrade == INT_MAX || price <= 2 * static_cast<int64_t>(cheapestUpgrade))
            return true;
    }
    return false;
}

void AutoplayShops::NewVisit() {
    for (Shop& s : g_shops) s.looked = s.tapped = false;
}

bool AutoplayShops::InFront() {
    Bind();
    for (Shop& s : g_shops) {
        if (s.page->loaded() && s.page->gameObject()->activeInHierarchy()) return true;
    }
    return false;
}

eng::GameObject* AutoplayShops::Next(IView* current) {
    Bind();
    // A page under a dialog that has just closed is in front again, though no longer current.
    for (Shop& s : g_shops) {
        // Only the first open page is taken, since current is no longer null after that.
        if (!current && s.page->loaded() && s.page->gameObject()->activeInHierarchy()) {
            current = s.page;
        }
    }
    for (Shop& s : g_shops) {
        if (current == nullptr) {
            // Never looked at, or something to buy now.
            if (!s.looked && (!s.page->loaded() || Affordable(s.page) >= 0)) {
                // Set before the button is searched for, so a missing button is not asked for
                // again on this visit.
                s.looked = true;
                return eng::World::Get().Find(s.homeButton);
            }
            continue;
        }
        if (current == s.dialog) {
            // Coins are compared again with the dialog's own price; when they fall short, the
            // dialog is declined and the page comes back in front.
            const bool covered = SavedKeys::Get(SavedKeys::kAmountOfCoins) >= s.dialog->price;
            return s.dialog->Find(covered ? "Panel/btn_ok" : "Panel/btn_no");
        }
        if (current == s.page) {
            const int item = s.tapped ? -1 : Affordable(s.page);
            eng::Vec2 at;
            if (item >= 0) {
                eng::GameObject* go = s.page->Content->GetChild(static_cast<size_t>(item));
                // Marked before the position is checked: an item that lies off screen falls
                // through to the close button instead of being chosen again. After a purchase the
                // same flag leads straight to closing.
                s.tapped = true;
                if (AutoplayDialogs::CentreOf(go, at)) return go;
            }
            return s.page->Find("btn_close");
        }
    }
    return nullptr;
}
