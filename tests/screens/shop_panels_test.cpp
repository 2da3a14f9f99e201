// The home screen's older panels: the cannon panel's tripling price and its pending unlock, one
// coin balance shared with the upgrades, and the skin panel's defeat-count locks and texts.
#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/scene/world.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/session/cannon_shop.h"
#include "game/session/game_manager.h"
#include "game/session/older_cannon_panel.h"
#include "game/session/older_skin_panel.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/home_scroll_rect.h"
#include "game/ui/toast.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"
#include "screens_fixture.h"

namespace {

class ShopPanelTest : public ScreenTest {
  protected:
    GameManager* Home(int coins) {
        SavedKeys::Set(SavedKeys::kAmountOfCoins, coins);
        Load("menu");
        Frames(2);
        return GameManager::instace();
    }
    static CannonsShopManager* Cannons() {
        return Object("Canvas/cannonsShop")->GetComponent<CannonsShopManager>();
    }
    static SkinsShop* Skins() { return Object("Canvas/skinShop")->GetComponent<SkinsShop>(); }
    /// Shows a page of a panel's list at once, then lets a frame pass.
    static void Centre(const char* panel, int page) {
        Object(std::string("Canvas/") + panel + "/Pages")
            ->GetComponent<HomeScrollRect>()
            ->TurnToPage(page);
        Frames(1);
    }
    static int Coins() { return SavedKeys::Get(SavedKeys::kAmountOfCoins); }
};

}  // namespace

TEST_F(ShopPanelTest, ThePriceTriplesAndTheUnlockWaitsForACentredLockedCannon) {
    GameManager* gm = Home(1000);
    gm->CannonsShopAppear();
    Frames(20);
    CannonsShopManager* panel = Cannons();
    EXPECT_EQ(panel->priceCannon->text(), "200");
    EXPECT_EQ(panel->numberOfCannons->text(), "1/6");

    // Pressed with the free cannon centred: nothing yet, the press waits.
    Centre("cannonsShop", 0);
    panel->UnlookButton();
    Frames(2);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_TRUE(panel->unlook);
    Centre("cannonsShop", 1);
    Frames(1);
    EXPECT_FALSE(panel->unlook);
    EXPECT_EQ(Coins(), 800);
    EXPECT_FALSE(panel->lookedCannons[0]->activeSelf());
    EXPECT_EQ(panel->priceCannon->text(), "600");
    EXPECT_EQ(panel->numberOfCannons->text(), "2/6");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("lockCannon_1"), 1);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kPriceCannon), 600);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kCannonsNumber), 2);
    EXPECT_EQ(gm->amountOfCoins, 800);

    // Too few coins for the next: the press is used up and nothing changes.
    Centre("cannonsShop", 2);
    SavedKeys::Set(SavedKeys::kAmountOfCoins, 599);
    panel->UnlookButton();
    Frames(2);
    EXPECT_FALSE(panel->unlook);
    EXPECT_TRUE(panel->lookedCannons[1]->activeSelf());
    EXPECT_EQ(Coins(), 599);

    // Tapping an open cannon gives the bullets its picture; a locked one does nothing.
    Tap(Object("Canvas/cannonsShop/Pages/Content/cannon_1"));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kActiveCannon), "cannon_1");
    Tap(Object("Canvas/cannonsShop/Pages/Content/cannon_2"));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kActiveCannon), "cannon_1");

    // The opened lock stays open in the next home screen.
    Home(0);
    EXPECT_FALSE(Cannons()->lookedCannons[0]->activeSelf());
    EXPECT_TRUE(Cannons()->lookedCannons[1]->activeSelf());
}

// The older cannon panel and the cannon shop page keep their purchases in keys of their own;
// each shows what the other bought, and both mark the cannon worn on either.
TEST_F(ShopPanelTest, EachCannonScreenShowsWhatTheOtherBoughtAndWhichIsWorn) {
    PlayerPrefsMgr::Instance().SetCannonState(0, ECannonState::UnLocked);  // as a first start
    PlayerPrefsMgr::Instance().SetCurCannon(0);
    GameManager* gm = Home(1000);
    gm->CannonsShopAppear();
    Frames(20);
    Centre("cannonsShop", 1);
    Cannons()->UnlookButton();
    Frames(2);
    ASSERT_EQ(Coins(), 800);  // the Tank, bought in the panel
    Tap(Object("Canvas/cannonsShop/Pages/Content/cannon_1"));
    EXPECT_EQ(PlayerPrefsMgr::Instance().CurCannon(), 1) << "chosen in the panel, worn";
    auto worn = [](int i) {
        eng::GameObject* mark =
            Object("Canvas/cannonsShop/Pages/Content/cannon_" + std::to_string(i))
                ->Find("img_worn");
        return mark && mark->activeSelf();
    };
    EXPECT_TRUE(worn(1));
    EXPECT_FALSE(worn(0));

    gm->home.OnClickCanond();
    Frames(2);
    auto* page = UIMgr::GetView<CannonShop>();
    auto shown = [page](int i, const char* child) {
        return page->Content->GetChild(static_cast<size_t>(i))->Find(child)->activeSelf();
    };
    EXPECT_TRUE(shown(1, "img_right")) << "the page sells the Tank no more";
    EXPECT_FALSE(shown(1, "lb_money"));
    EXPECT_TRUE(shown(1, "img_outline")) << "the panel's choice is marked worn";
    EXPECT_FALSE(shown(0, "img_outline"));

    // Bought on the page: the panel opens that lock and marks it worn.
    page->Content->GetChild(3)->Find("lb_money")->GetComponent<eng::Text>()->SetText("500");
    Tap(page->Content->GetChild(3));
    Seconds(0.5f);
    Tap(UIMgr::GetView<CannonDialog>()->btn_ok->gameObject());
    Seconds(0.5f);
    ASSERT_EQ(Coins(), 300);
    page->Close();
    Seconds(0.5f);
    EXPECT_FALSE(Cannons()->lookedCannons[2]->activeSelf()) << "cannon 3 is open in the panel";
    EXPECT_TRUE(worn(3));
    EXPECT_FALSE(worn(1));
    EXPECT_EQ(Cannons()->numberOfCannons->text(), "3/6");
    EXPECT_EQ(CannonShop::OwnedCount(), 3);
}

TEST_F(ShopPanelTest, AHighPriceShowsInThousands) {
    SavedKeys::Set(SavedKeys::kPriceCannon, 16200);
    Home(0);
    Frames(1);
    EXPECT_EQ(Cannons()->priceCannon->text(), "16.2k");
}

TEST_F(ShopPanelTest, UpgradesAndPanelCannonsShareOneBalanceAndNeverGiveSpentCoinsBack) {
    GameManager* gm = Home(1000);
    gm->CannonsShopAppear();
    Frames(20);
    const int upgrade = eng::PlayerPrefs::GetInt("pSpeed");
    ASSERT_GT(upgrade, 0);
    gm->upgrades.Upgrade();
    ASSERT_EQ(Coins(), 1000 - upgrade);

    // The panel started with 1000; it buys with what is saved now.
    Centre("cannonsShop", 1);
    Cannons()->UnlookButton();
    Frames(2);
    EXPECT_EQ(Coins(), 1000 - upgrade - 200);
    EXPECT_EQ(gm->amountOfCoins, Coins());

    // And an upgrade after the cannon starts from what the cannon left.
    const int next = eng::PlayerPrefs::GetInt("pSpeed");
    gm->upgrades.Upgrade();
    EXPECT_EQ(Coins(), 1000 - upgrade - 200 - next);
    Frames(2);
    EXPECT_EQ(Coins(), 1000 - upgrade - 200 - next) << "no copy is written back later";
}

// A skin opens when its task is met ("Play 5 games" at 5 defeats), is owned in the background
// shop, is worn with a tap and is announced; the install task cannot be met here and says so.
TEST_F(ShopPanelTest, SkinsOpenAtFiveTwentyFiveAndAHundredDefeatsAndAreWornWithATap) {
    PlayerPrefsMgr::Instance().SetBackGroundState(0, EBackGroundState::UnLocked);  // first start
    PlayerPrefsMgr::Instance().SetCurBackGround(0);
    SavedKeys::Set(SavedKeys::kNumberOfPlayedGames, 4);
    GameManager* gm = Home(0);
    gm->SkinShopAppear();
    Frames(20);
    SkinsShop* panel = Skins();
    EXPECT_EQ(panel->unlookedSkinsText->text(), "1/4");
    EXPECT_TRUE(panel->lookedSkins[0]->activeSelf());
    Centre("skinShop", 1);
    EXPECT_EQ(panel->taskForUnllookSkin->text(), "Play 5 games");
    EXPECT_EQ(panel->numberOfPlayedGames->text(), "4 / 5");
    Tap(Object("Canvas/skinShop/Pages/Content/skin_1"));
    EXPECT_EQ(PlayerPrefsMgr::Instance().CurBackGround(), 0) << "a locked skin is not worn";
    Centre("skinShop", 0);
    EXPECT_EQ(panel->taskForUnllookSkin->text(), "Install Zorvane");
    EXPECT_EQ(panel->numberOfPlayedGames->text(), SkinsShop::kNotAvailable) << "not 4 / 0";
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kUnlookedSkins), 1);

    panel->Info();
    EXPECT_TRUE(panel->infoPannel->GetBool("appear"));
    panel->CloseInfoPannel();
    EXPECT_FALSE(panel->infoPannel->GetBool("appear"));

    // The fifth defeat: the next home screen opens the first lock and says so.
    SavedKeys::Set(SavedKeys::kNumberOfPlayedGames, 5);
    Home(0)->SkinShopAppear();
    Frames(20);
    EXPECT_FALSE(Skins()->lookedSkins[0]->activeSelf());
    EXPECT_TRUE(Skins()->lookedSkins[1]->activeSelf());
    EXPECT_EQ(Skins()->unlookedSkinsText->text(), "2/4");
    EXPECT_EQ(UIMgr::GetView<Toast>()->m_message, "New skin unlocked!");
    EXPECT_EQ(PlayerPrefsMgr::Instance().GetBackGroundState(1), EBackGroundState::UnLocked)
        << "owned in the background shop too";
    Centre("skinShop", 1);
    Tap(Object("Canvas/skinShop/Pages/Content/skin_1"));
    EXPECT_EQ(PlayerPrefsMgr::Instance().CurBackGround(), 1);
    EXPECT_TRUE(Object("Canvas/skinShop/Pages/Content/skin_1")->Find("img_worn")->activeSelf());
    Centre("skinShop", 3);
    EXPECT_EQ(Skins()->taskForUnllookSkin->text(), "Play 100 games");

    SavedKeys::Set(SavedKeys::kNumberOfPlayedGames, 100);
    Home(0);
    Frames(1);
    EXPECT_EQ(Skins()->unlookedSkinsText->text(), "4/4");
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kUnlookedSkins), 4);
    EXPECT_EQ(PlayerPrefsMgr::Instance().GetBackGroundState(3), EBackGroundState::UnLocked);
}
