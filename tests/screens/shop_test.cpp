// The cannon and background shops of the home screen: what the page shows for each saved state,
// wearing with a tap, buying through the dialog (greyed with a red price and a message when the
// coins fall short), and what a purchase leaves in the saved state and on the screen.
#include <string>

#include "engine/platform/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/arena/set_up_player.h"
#include "game/arena/view_shake.h"
#include "game/devtools/autoplay_dialogs.h"
#include "game/devtools/autoplay_shops.h"
#include "game/devtools/autoplay_spending.h"
#include "game/session/back_manage.h"
#include "game/session/background_shop.h"
#include "game/session/cannon_shop.h"
#include "game/session/game_manager.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/event_trigger_listener.h"
#include "game/ui/price_shake.h"
#include "game/ui/toast.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"
#include "screens_fixture.h"

namespace {

class ShopTest : public ScreenTest {
  protected:
    /// The home screen with this many coins and cannons 0 .. unlocked - 1 unlocked.
    GameManager* Home(int coins, int unlockedCannons = 1, int worn = 0) {
        PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
        for (int i = 0; i < unlockedCannons; ++i) {
            prefs.SetCannonState(i, ECannonState::UnLocked);
        }
        prefs.SetCurCannon(worn);
        prefs.SetBackGroundState(0, EBackGroundState::UnLocked);
        prefs.SetCurBackGround(0);
        SavedKeys::Set(SavedKeys::kAmountOfCoins, coins);
        Load("menu");
        Frames(2);
        return GameManager::instace();
    }
    static eng::GameObject* Item(const char* page, int i) {
        auto* shop = static_cast<ShopPage*>(UIMgr::GetView(page));
        if (!shop || !shop->Content || static_cast<size_t>(i) >= shop->Content->childCount())
            return nullptr;
        return shop->Content->GetChild(static_cast<size_t>(i));
    }
    static bool Shown(eng::GameObject* item, const char* child) {
        eng::GameObject* go = item ? item->Find(child) : nullptr;
        return go && go->activeSelf();
    }
    static std::string HomeCannonPicture() {
        auto* r = SetUpPlayer::instance()->GetComponent<eng::SpriteRenderer>();
        return r && r->sprite() && r->sprite()->texture ? r->sprite()->texture->name() : "";
    }
    static std::string BackgroundPicture() {
        auto* r = BackManage::Instance()->renderer;
        return r && r->sprite() && r->sprite()->texture ? r->sprite()->texture->name() : "";
    }
    static int Coins() { return SavedKeys::Get(SavedKeys::kAmountOfCoins); }
    /// The encrypted store of the process as it is now (a restart makes a new one).
    static PlayerPrefsMgr& Prefs() { return PlayerPrefsMgr::Instance(); }
};

// The lengths are compared first because the subtraction is unsigned: for a text shorter than the
// ending it would wrap round to a huge position, and compare would throw.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST_F(ShopTest, ThePageMarksTheWornCannonTicksTheUnlockedOnesAndWearsWithATap) {
    GameManager* gm = Home(50, 3, 2);
    gm->home.OnClickCanond();
    Frames(2);
    for (int i = 0; i < 8; ++i) {
        eng::GameObject* item = Item("CannonShop", i);
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(Shown(item, "img_outline"), i == 2) << i;
        EXPECT_EQ(Shown(item, "img_right"), i <= 2) << i;
        EXPECT_EQ(Shown(item, "lb_money"), i > 2) << i;
        EXPECT_EQ(Shown(item, "img_coins"), i > 2) << i;
    }

    Tap(Item("CannonShop", 2));
    EXPECT_EQ(PlayerPrefsMgr::Instance().CurCannon(), 2) << "the worn cannon does nothing";
    EXPECT_FALSE(UIMgr::GetView<CannonDialog>()->loaded());

    Tap(Item("CannonShop", 1));
    EXPECT_EQ(PlayerPrefsMgr::Instance().CurCannon(), 1);
    EXPECT_TRUE(Shown(Item("CannonShop", 1), "img_outline"));
    EXPECT_FALSE(Shown(Item("CannonShop", 2), "img_outline"));
    EXPECT_TRUE(EndsWith(HomeCannonPicture(), "cannon_1.png")) << HomeCannonPicture();
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kActiveCannon), "cannon_1") << "the bullets follow";
}

TEST_F(ShopTest, BuyingACannonTakesThePriceFromTheSavedBalanceAndWearsIt) {
    GameManager* gm = Home(600);
    eng::PlayerPrefs::SetInt("pSpeed", 200);  // the upgrade can be bought before, not after
    gm->InitUpgradeBtn();
    ASSERT_TRUE(gm->upgrades.upGradeBtn->onClick);
    gm->home.OnClickCanond();
    Frames(2);
    Item("CannonShop", 3)->Find("lb_money")->GetComponent<eng::Text>()->SetText("500");

    Tap(Item("CannonShop", 3));
    auto* dialog = UIMgr::GetView<CannonDialog>();
    Seconds(0.5f);
    ASSERT_TRUE(Showing(dialog));
    EXPECT_EQ(dialog->lb_money->text(), "500");
    EXPECT_TRUE(EndsWith(dialog->img_icon->sprite()->texture->name(), "cannon_3.png"));
    Tap(dialog->btn_ok->gameObject());
    auto* page = UIMgr::GetView<CannonShop>();
    Seconds(0.2f);
    // The page's balance counts down to what was saved at once, with a burst on the cannon.
    const int shown = std::stoi(page->lb_coins->text());
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 600);
    EXPECT_NE(Item("CannonShop", 3)->Find("burst"), nullptr);
    Seconds(ShopPage::kCountSeconds);

    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(PlayerPrefsMgr::Instance().GetCannonState(3), ECannonState::UnLocked);
    EXPECT_EQ(PlayerPrefsMgr::Instance().CurCannon(), 3);
    EXPECT_TRUE(EndsWith(HomeCannonPicture(), "cannon_3.png")) << HomeCannonPicture();
    EXPECT_EQ(Events("bs_weapon_unlock", "", "4"), 1);
    EXPECT_EQ(gm->amountOfCoins, 100);
    EXPECT_FALSE(gm->upgrades.upGradeBtn->onClick) << "the upgrade button was refreshed";
    EXPECT_FALSE(Showing(dialog));
    EXPECT_EQ(page->lb_coins->text(), "100");
    EXPECT_EQ(Item("CannonShop", 3)->Find("burst"), nullptr) << "the burst is gone";
    EXPECT_TRUE(Shown(Item("CannonShop", 3), "img_outline"));
    EXPECT_FALSE(Shown(Item("CannonShop", 3), "lb_money"));
}

TEST_F(ShopTest, TooFewCoinsShowBeforeAnyPressAndAPressSaysSoAndBuysNothing) {
    GameManager* gm = Home(150);
    gm->home.OnClickCanond();
    Frames(2);
    // The page marks what the coins cannot pay: 200 for cannon 1, and the balance as the home
    // writes it.
    auto* money = Item("CannonShop", 1)->Find("lb_money")->GetComponent<eng::Text>();
    EXPECT_EQ(money->color, (eng::Color{1, 0, 0, 1}));
    Tap(Item("CannonShop", 1));
    auto* dialog = UIMgr::GetView<CannonDialog>();
    Seconds(0.5f);
    ASSERT_TRUE(Showing(dialog));
    EXPECT_EQ(dialog->lb_money->color, (eng::Color{1, 0, 0, 1})) << "red before any press";
    EXPECT_FALSE(dialog->btn_ok->GetEnabled());
    auto* face = dialog->btn_ok->GetComponent<eng::Image>();
    EXPECT_NE(face->material(), nullptr) << "the button is greyed";
    Tap(dialog->btn_ok->gameObject());
    EXPECT_EQ(UIMgr::GetView<Toast>()->lb_message->text(), "Not enough coins");
    auto* shake = dialog->lb_money->GetComponent<PriceShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->shaking());
    Seconds(0.5f);
    EXPECT_FALSE(shake->shaking());
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(PlayerPrefsMgr::Instance().GetCannonState(1), ECannonState::Locked);
    EXPECT_TRUE(Showing(dialog)) << "the buy button does nothing";

    // With the coins, the same dialog buys in its own colours.
    Tap(dialog->btn_no->gameObject());
    Seconds(0.5f);
    SavedKeys::Set(SavedKeys::kAmountOfCoins, 250);
    Tap(Item("CannonShop", 1));
    Seconds(0.5f);
    EXPECT_TRUE(dialog->btn_ok->GetEnabled());
    EXPECT_EQ(face->material(), nullptr);
    EXPECT_EQ(dialog->lb_money->color, eng::Color::White());
}

TEST_F(ShopTest, APriceThatIsNoWholeNumberSellsNothingAndTheWheelReachesTheLastCannon) {
    GameManager* gm = Home(100000);
    gm->home.OnClickCanond();
    Frames(2);
    for (const char* bad : {"", "12k", "-5", "abc"}) {
        Item("CannonShop", 3)->Find("lb_money")->GetComponent<eng::Text>()->SetText(bad);
        Tap(Item("CannonShop", 3));
        Seconds(0.4f);
        EXPECT_FALSE(UIMgr::GetView<CannonDialog>()->loaded()) << bad;
    }
    EXPECT_EQ(Coins(), 100000);

    // The last row is below the view until the wheel brings it up.
    eng::Vec2 at;
    EXPECT_FALSE(AutoplayDialogs::CentreOf(Item("CannonShop", 7), at));
    for (int notch = 0; notch < 10; ++notch) {
        eng::Input::BeginFrame();
        eng::Input::PointerMove({0.5f, 0.6f});
        eng::Input::Scroll({0, -1});
        Frames(1);
    }
    eng::Input::BeginFrame();
    Tap(Item("CannonShop", 7));
    Seconds(0.5f);
    auto* dialog = UIMgr::GetView<CannonDialog>();
    ASSERT_TRUE(Showing(dialog));
    EXPECT_EQ(dialog->price, 15000);
}

TEST_F(ShopTest, BackgroundsAreWornAndBoughtAsCannonsAndShowAtOnce) {
    GameManager* gm = Home(300);
    EXPECT_TRUE(EndsWith(BackgroundPicture(), "skin_0.png")) << BackgroundPicture();
    gm->home.OnClickBackGroud();
    Frames(2);
    EXPECT_TRUE(Shown(Item("BackgroundShop", 0), "img_outline"));
    Tap(Item("BackgroundShop", 1));  // 250 coins
    auto* dialog = UIMgr::GetView<BackGroundDialog>();
    Seconds(0.5f);
    ASSERT_TRUE(Showing(dialog));
    EXPECT_TRUE(EndsWith(dialog->img_icon->sprite()->texture->name(), "skin_1.png"));
    Tap(dialog->btn_ok->gameObject());
    Seconds(0.5f);
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(PlayerPrefsMgr::Instance().GetBackGroundState(1), EBackGroundState::UnLocked);
    EXPECT_EQ(PlayerPrefsMgr::Instance().CurBackGround(), 1);
    EXPECT_TRUE(EndsWith(BackgroundPicture(), "skin_1.png")) << BackgroundPicture();
    EXPECT_EQ(Events("bs_weapon_unlock"), 0) << "no event for a background";

    // Wearing the first one again changes the picture back at once.
    Tap(Item("BackgroundShop", 0));
    EXPECT_EQ(PlayerPrefsMgr::Instance().CurBackGround(), 0);
    EXPECT_TRUE(EndsWith(BackgroundPicture(), "skin_0.png"));
}

// A purchase or a wear on a page is saved at once: a kill a moment later keeps the item and the
// coins it cost (together), as the upgrades do.
TEST_F(ShopTest, WhatAPageBuysOrWearsSurvivesAKillRightAfter) {
    GameManager* gm = Home(700, 2);
    gm->home.OnClickCanond();
    Frames(2);
    Item("CannonShop", 3)->Find("lb_money")->GetComponent<eng::Text>()->SetText("500");
    Tap(Item("CannonShop", 3));
    Seconds(0.5f);
    Tap(UIMgr::GetView<CannonDialog>()->btn_ok->gameObject());
    Seconds(0.5f);
    ASSERT_EQ(Coins(), 200);
    Kill();
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(Prefs().GetCannonState(3), ECannonState::UnLocked);
    EXPECT_EQ(Prefs().CurCannon(), 3);

    gm = Home(Coins(), 0, 3);
    gm->home.OnClickCanond();
    Frames(2);
    Tap(Item("CannonShop", 1));
    Kill();
    EXPECT_EQ(Prefs().CurCannon(), 1) << "the cannon worn with a tap";

    gm = Home(300, 0, 1);
    gm->home.OnClickBackGroud();
    Frames(2);
    Tap(Item("BackgroundShop", 1));  // 250 coins
    Seconds(0.5f);
    Tap(UIMgr::GetView<BackGroundDialog>()->btn_ok->gameObject());
    Seconds(0.5f);
    Kill();
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Prefs().GetBackGroundState(1), EBackGroundState::UnLocked);
    EXPECT_EQ(Prefs().CurBackGround(), 1);
}

TEST_F(ShopTest, TheNextStartFindsTheAidsAndTheShakeAsAtStartUp) {
    Home(500);
    AutoplayShops::NewVisit();
    eng::GameObject* first = AutoplayShops::Next(nullptr);  // looks into the first shop
    ASSERT_NE(first, nullptr);
    const std::string firstName = first->name();
    AutoplaySpending::Instance().enabled = true;
    ViewShake::Instance().Kick(ViewShake::kMaxPixels);
    Frames(1);
    ASSERT_NE(ViewShake::Instance().offset().x + ViewShake::Instance().offset().y, 0);

    TearDown();
    SetUp();
    // Nothing of the last start is left: no shake, the spending off, no shop looked into yet
    // (the views it knew went with the world).
    EXPECT_EQ(ViewShake::Instance().offset().x, 0);
    EXPECT_EQ(ViewShake::Instance().offset().y, 0);
    EXPECT_FALSE(AutoplaySpending::Instance().enabled);
    Home(500);
    eng::GameObject* again = AutoplayShops::Next(nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name(), firstName);
}

TEST_F(ShopTest, TheBotBuysTheCheapestItemsItCanAffordInBothShopsAndClosesThem) {
    Home(500);
    // Starts the bot's round afresh; Next then names one object to tap at a time, judged by the
    // view in front, and null when it is done.
    AutoplayShops::NewVisit();
    int taps = 0;
    while (eng::GameObject* go = AutoplayShops::Next(UIMgr::Instance()->currentView())) {
        // Stops a bot that goes round in circles, which would otherwise keep the loop running for
        // ever.
        ASSERT_LT(++taps, 20) << "the bot keeps tapping " << go->name();
        Tap(go);
        Seconds(0.5f);
    }
    // Shop, item, buy, close: twice.
    EXPECT_EQ(taps, 8);
    EXPECT_EQ(Coins(), 500 - 200 - 250);
    EXPECT_EQ(PlayerPrefsMgr::Instance().CurCannon(), 1);
    EXPECT_EQ(PlayerPrefsMgr::Instance().CurBackGround(), 1);
    // The free first item and the one just bought.
    EXPECT_EQ(CannonShop::OwnedCount(), 2);
    EXPECT_EQ(BackgroundShop::OwnedCount(), 2);
    EXPECT_FALSE(UIMgr::GetView<CannonShop>()->gameObject()->activeInHierarchy());

    // The next visit has nothing it can afford: no shop is opened.
    AutoplayShops::NewVisit();
    // Only 50 coins are left, and null stands for no view in front.
    EXPECT_EQ(AutoplayShops::Next(nullptr), nullptr);
    EXPECT_FALSE(AutoplayShops::InFront());

    // Upgrades come first while they are cheap; an item within twice the cheapest upgrade's
    // price goes ahead of them (the Twin costs 500).
    SavedKeys::Set(SavedKeys::kAmountOfCoins, 600);
    // The limit is twice the cheapest upgrade and includes its end: at 200 it is 400, below the
    // item's 500, so upgrades come first; at 250 it is exactly 500 and the item goes ahead.
    for (int upgrade : {200, 250}) {
        // All three upgrades get the same price, so the cheapest one costs exactly this.
        for (const auto* key : {&SavedKeys::kPPower, &SavedKeys::kPSpeed, &SavedKeys::kPCoins})
            SavedKeys::Set(*key, upgrade);
        EXPECT_EQ(AutoplayShops::Ahead(), upgrade == 250) << upgrade;
    }
}
