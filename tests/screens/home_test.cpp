// The home screen: its first frame, the coin texts and the debug level input.
#include <string>

#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/bridge/game_to_platform.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/toast.h"
#include "game/ui/ui_mgr.h"
#include "screens_fixture.h"

namespace {

using HomeTest = ScreenTest;

TEST_F(HomeTest, CoinAmountsOfAThousandAndMoreShowInThousandsRoundedHalfToEven) {
    const struct {
        int amount;
        const char* shown;
        double thousands;
    } cases[] = {{999, "999", 1.0},          {1000, "1k", 1.0},      {1250, "1.2k", 1.2},
                 {12345, "12.3k", 12.3},     {12500, "12.5k", 12.5}, {1350, "1.4k", 1.4},
                 {10000000, "10000k", 10000}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameManager::CoinText(c.amount), c.shown) << c.amount;
        if (c.amount >= 1000) {
            EXPECT_DOUBLE_EQ(GameManager::ConvertToThousands(c.amount), c.thousands) << c.amount;
        }
    }
}

TEST_F(HomeTest, TheDebugLevelInputSavesTheLevelItsTargetAndBallBound) {
    ASSERT_TRUE(DebugTools::SaveDebugLevel(3));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kLevel), 3);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kHarderLevel), 47);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kHarderBalls), 12);
    ASSERT_TRUE(DebugTools::SaveDebugLevel(1));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kHarderLevel), 30);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kHarderBalls), 0);
    EXPECT_FALSE(DebugTools::SaveDebugLevel(0));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kLevel), 1);
}

// A first home screen: level 1 saved and shown, the coins, the cash widgets only with the
// cash-reward programme on, and no skill guide yet.
TEST_F(HomeTest, TheFirstHomeScreenShowsLevelOneAndTheCashWidgetsOnlyWithTheProgramme) {
    for (bool lucky : {false, true}) {
        SCOPED_TRACE(lucky ? "programme on" : "programme off");
        TearDown();
        SetUp();
        SavedKeys::Set(SavedKeys::kAmountOfCoins, 1250);
        GameModel::Instance().SetIsOpenLuckyDogSystem(lucky);
        Load("menu");
        Frames(2);
        GameManager* gm = GameManager::instace();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(SavedKeys::Get(SavedKeys::kLevel), 1);
        // The game manager's first value (2) gives way to the skin panel's count: no defeats
        // yet, one skin.
        EXPECT_EQ(SavedKeys::Get(SavedKeys::kUnlookedSkins), 1);
        EXPECT_EQ(gm->home.levelNumber->text(), "Level 1");
        EXPECT_EQ(gm->textMoney->text(), "1.2k");
        ASSERT_FALSE(gm->home.gameObjectArray.empty());
        for (eng::GameObject* widget : gm->home.gameObjectArray)
            EXPECT_EQ(widget->activeSelf(), lucky);
        EXPECT_FALSE(gm->guide.mask->activeSelf());
        EXPECT_EQ(Events("bs_home_show"), 1);
        EXPECT_EQ(host->CallCount("SetBannerActiveBridge"), 1);
    }
}

TEST_F(HomeTest, TheSkillGuideRunsOnceWhenItIsDue) {
    PlayerPrefsMgr::Instance().SetShowSkillGuide(0);
    Load("menu");
    GameManager* gm = GameManager::instace();
    EXPECT_TRUE(gm->guide.mask->activeSelf());
    EXPECT_EQ(PlayerPrefsMgr::Instance().ShowSkillGuide(), 1);
    EXPECT_EQ(Events("bs_guide_skill"), 1);
    ASSERT_TRUE(gm->guide.tweener1 && gm->guide.tweener2 && gm->guide.tweener3);
    EXPECT_TRUE(gm->guide.tweener1->IsActive());
    Load("menu");
    EXPECT_FALSE(GameManager::instace()->guide.mask->activeSelf());
    EXPECT_EQ(Events("bs_guide_skill"), 1);
}

// A home button opens its view and counts the click; while this build has no such view, it says
// "Coming soon" and counts nothing.
TEST_F(HomeTest, HomeButtonsOpenTheirViewOrSayItIsComingSoon) {
    const struct {
        const char* button;
        const char* view;
        const char* tab;
    } cases[] = {{"Canvas/settingsPannel/btn_more", "SettingView", "2"},
                 {"Canvas/btn_skins", "BackgroundShop", "4"},
                 {"Canvas/btn_cannons", "CannonShop", "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        TearDown();
        SetUp();
        Load("menu");
        GameManager::instace()->home.Settings();  // the drop-down with the "more" button
        Seconds(1);
        Tap(Object(c.button));
        Seconds(0.5f);
        const bool exists = UIMgr::HasViewType(c.view);
        EXPECT_EQ(Events("bs_home_click", "*", c.tab), exists ? 1 : 0);
        EXPECT_EQ(UIMgr::GetView<Toast>()->m_message, exists ? "" : "Coming soon");
        if (exists) {
            EXPECT_EQ(UIMgr::Instance()->currentView(), UIMgr::GetView(c.view));
        }
    }
}

// The bridge refuses a second daily-challenge request while one waits, and tells the player.
TEST_F(HomeTest, ASecondDailyChallengeRequestWhileOneWaitsShowsTheToast) {
    Load("menu");
    int replies = 0;
    GameToPlatform::GetDailyChallengeReward(4, [&](const std::string&) { ++replies; });
    GameToPlatform::GetDailyChallengeReward(4, [&](const std::string&) { ++replies; });
    EXPECT_EQ(host->CallCount("GetDailyChallengeRewardBridge"), 1);
    Seconds(0.2f);
    EXPECT_EQ(UIMgr::GetView<Toast>()->lb_message->text(), "Your last request is still on its way");
    Reply("108:ok");
    EXPECT_EQ(replies, 1);
}

}  // namespace
