// Every button that spends coins answers the balance the same way: a price the coins cannot pay
// is greyed and red before any press, and a press shows "not_enough_coins" and buys nothing;
// with the coins, the same button buys in its own colours.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/session/background_shop.h"
#include "game/session/cannon_shop.h"
#include "game/session/game_manager.h"
#include "game/session/older_cannon_panel.h"
#include "game/session/shop_page.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/home_scroll_rect.h"
#include "game/ui/toast.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"
#include "screens_fixture.h"

namespace {

// Either pointer may be null when the opener fails to find its widget; the test asserts both
// before it reads them.
struct PriceView {
    UIButton* button = nullptr;
    eng::Text* price = nullptr;
};

struct PriceCase {
    const char* name;
    /// The price, read once the home screen is up.
    std::function<int()> price;
    /// Opens the view on the home screen and returns its buy button and price.
    std::function<PriceView(GameManager*)> open;
    // Gets the price read before the press, because the upgrade case can tell a purchase only by
    // its saved price having moved. The other cases ignore it and look at a saved lock state.
    std::function<bool(int price)> bought;
};

// The parameter is an index into Cases(), which builds its table afresh on each call; CaseName
// turns the same index into the test's name.
class PriceButtonTest : public ScreenTest, public ::testing::WithParamInterface<size_t> {
  public:
    // Null when the page is missing, has no Content or holds too few children, and Tap then fails
    // on the null. The cast is unchecked, so page must name a view that really is a ShopPage.
    static eng::GameObject* Item(const char* page, size_t i) {
        auto* shop = static_cast<ShopPage*>(UIMgr::GetView(page));
        return shop && shop->Content && i < shop->Content->childCount() ? shop->Content->GetChild(i)
                                                                        : nullptr;
    }
    // Taps item 1, the index whose lock the test resets and bought() reads; changing one means
    // changing all three.
    static PriceView OpenDialog(const char* page, ShopDialog* dialog) {
        Tap(Item(page, 1));
        Seconds(0.5f);
        EXPECT_TRUE(Showing(dialog)) << page;
        return {dialog->btn_ok, dialog->lb_money};
    }
    /// Every view that sells for coins.
    static std::vector<PriceCase> Cases() {
        return {
            {"cannon dialog", [] { return 200; },
             [](GameManager* gm) {
                 gm->home.OnClickCanond();
                 Frames(2);
                 return OpenDialog("CannonShop", UIMgr::GetView<CannonDialog>());
             },
             [](int) {
                 return PlayerPrefsMgr::Instance().GetCannonState(1) == ECannonState::UnLocked;
             }},
            {"background dialog", [] { return 250; },
             [](GameManager* gm) {
                 gm->home.OnClickBackGroud();
                 Frames(2);
                 return OpenDialog("BackgroundShop", UIMgr::GetView<BackGroundDialog>());
             },
             [](int) {
                 return PlayerPrefsMgr::Instance().GetBackGroundState(1) ==
                        EBackGroundState::UnLocked;
             }},
            {"upgrade", [] { return SavedKeys::Get(SavedKeys::kPSpeed); },
             [](GameManager* gm) {
                 // Nothing to open here: button and price are taken straight from the home
                 // screen's upgrades.
                 return PriceView{gm->upgrades.upGradeBtn, gm->upgrades.upgradePrice};
             },
             [](int price) { return SavedKeys::Get(SavedKeys::kPSpeed) != price; }},
            {"older cannon panel", [] { return 200; },
             [](GameManager* gm) {
                 gm->CannonsShopAppear();
                 Frames(20);
                 // Page 1 goes with lockCannon_1, the key that bought() checks. The page is turned
                 // before the button and price are picked up, so they belong to that cannon.
                 Object("Canvas/cannonsShop/Pages")->GetComponent<HomeScrollRect>()->TurnToPage(1);
                 Frames(2);
                 auto* panel = Object("Canvas/cannonsShop")->GetComponent<CannonsShopManager>();
                 eng::GameObject* button = Object("Canvas/cannonsShop/btn_unlock");
                 return PriceView{button ? button->GetComponent<UIButton>() : nullptr,
                                  panel->priceCannon};
             },
             [](int) { return SavedKeys::Get(SavedKeys::CannonLock("lockCannon_1")) == 1; }},
        };
    }
};

std::string CaseName(const ::testing::TestParamInfo<size_t>& info) {
    std::string name;
    // The name points at a string literal, so it outlives the temporary vector. Spaces are dropped
    // because the test framework does not accept them in names: "cannon dialog" becomes
    // "cannondialog".
    for (const char* c = PriceButtonTest::Cases()[info.param].name; *c; ++c) {
        if (*c != ' ') name += *c;
    }
    return name;
}

}  // namespace

// Tries both sides of the exact limit. At a price of 200, 199 coins must be refused and stay 199,
// then 200 coins must buy and leave 0.
TEST_P(PriceButtonTest, APriceTheCoinsCannotPayIsGreyRedAndRefusedWhileEnoughCoinsBuy) {
    const PriceCase c = Cases()[GetParam()];
    const eng::Color red{1, 0, 0, 1};
    for (const bool affordable : {false, true}) {
        SCOPED_TRACE(affordable ? "enough coins" : "too few coins");
        PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
        // Locks are put back in each round, so a purchase seen at the end can only come from this
        // round's press.
        prefs.SetCannonState(1, ECannonState::Locked);
        prefs.SetBackGroundState(1, EBackGroundState::Locked);
        SavedKeys::Set(SavedKeys::CannonLock("lockCannon_1"), 0);
        SavedKeys::Set(SavedKeys::kPriceCannon, 200);
        // Loaded twice: the balance depends on a price that can be read only with the home screen
        // up, and the second load then starts with that balance saved.
        Load("menu");
        Frames(2);
        const int price = c.price();
        // A price of 0 would give the first round -1 coins and nothing to refuse.
        ASSERT_GT(price, 0);
        const int coins = affordable ? price : price - 1;
        SavedKeys::Set(SavedKeys::kAmountOfCoins, coins);
        Load("menu");
        Frames(2);
        const PriceView view = c.open(GameManager::instace());
        ASSERT_NE(view.button, nullptr);
        ASSERT_NE(view.price, nullptr);
        EXPECT_EQ(view.button->GetEnabled(), affordable);
        EXPECT_EQ(view.price->color, affordable ? eng::Color::White() : red);
        auto* toast = UIMgr::GetView<Toast>();
        // Old text would read as a refusal in this round. The label can still be null if the toast
        // has not been loaded.
        if (toast->lb_message) toast->lb_message->SetText("");
        Tap(view.button->gameObject());
        Seconds(0.5f);
        const bool refused = toast->lb_message && toast->lb_message->text() == "Not enough coins";
        EXPECT_EQ(refused, !affordable);
        EXPECT_EQ(c.bought(price), affordable);
        EXPECT_EQ(SavedKeys::Get(SavedKeys::kAmountOfCoins), affordable ? 0 : coins);
        if (affordable) break;
    }
}

// The range follows the table's size, so a new entry is tested without a change here. Building the
// table early is harmless, as its lambdas touch the game only when called.
INSTANTIATE_TEST_SUITE_P(EveryPrice, PriceButtonTest,
                         ::testing::Range<size_t>(0, PriceButtonTest::Cases().size()), CaseName);
