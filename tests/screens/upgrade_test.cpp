// The upgrade panel of the home screen: prices, caps, the MAX label, the red press of a button
// that cannot buy, the tabs (and how the chosen one shows) and what a purchase leaves in the saved
// keys.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/sound_counts.h"
#include "engine/core/log.h"
#include "engine/crypto/xor_scrambler.h"
#include "engine/platform/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/config_mgr.h"
#include "game/config/global_cfg.h"
#include "game/core/run_stats.h"
#include "game/devtools/autoplay_dialogs.h"
#include "game/devtools/autoplay_spending.h"
#include "game/session/coin_counter.h"
#include "game/session/game_manager.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/tab_selection.h"
#include "game/ui/toast.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"
#include "screens_fixture.h"

namespace {

/// The home screen with a tuning record of the test's own; the shipped one comes back after.
class UpgradeTest : public ScreenTest {
  protected:
    void TearDown() override {
        if (const auto shipped = ConfigMgr::Instance().LoadFile("GlobalCfg")) {
            ConfigMgr::Instance().LoadConfig<GlobalCfg>("GlobalCfg", *shipped);
        }
        ScreenTest::TearDown();
    }

    /// Replaces fields of the shipped tuning row (a JSON fragment without braces).
    static void Tuning(const std::string& fields) {
        const std::string row =
            R"([{"key": 1, "deltAttackSpeed": "1", "initialCoins": "10", "initialAttackSpeed": 3,
            "addBulletWayWasteLevels": 2, "maxAttackSpeed": 11, "initialUserCoins": 100,
            "initialUpgradeCoins": 50, "initialUpgradeDeltCoins": 15, )" +
            fields + "}]";
        ConfigMgr::Instance().LoadConfig<GlobalCfg>(
            "GlobalCfg", *eng::XorScrambler::ApplyUtf8(row, ConfigMgr::TableKey()));
    }

    /// The home screen with this many coins.
    GameManager* Home(int coins) {
        SavedKeys::Set(SavedKeys::kAmountOfCoins, coins);
        Load("menu");
        Frames(2);
        return GameManager::instace();
    }

    /// Turns the debug lines on (the scene's receiver turned them off) and marks the log.
    void CaptureLog() {
        eng::Log::SetEnabled(true);
        mark_ = logs.size();
        errorMark_ = errors.size();
    }
    /// The error lines since CaptureLog.
    std::vector<std::string> NewErrors() const {
        return {errors.begin() + static_cast<std::ptrdiff_t>(errorMark_), errors.end()};
    }
    /// The upgrade's progress lines since CaptureLog.
    std::vector<std::string> ProgressLines() const {
        std::vector<std::string> lines;
        for (size_t i = mark_; i < logs.size(); ++i) {
            if (logs[i].starts_with("iSpeed:") || logs[i].starts_with("PlayerPrefsMgr."))
                lines.push_back(logs[i]);
        }
        return lines;
    }

  private:
    size_t mark_ = 0, errorMark_ = 0;
};

TEST(UpgradePriceTest, EachPurchaseRaisesThePriceByItsPercentRoundedHalfToEven) {
    const struct {
        int price, percent, next;
    } cases[] = {{100, 15, 115}, {115, 15, 132}, {50, 15, 58},
                 {10, 25, 12},   {30, 25, 38},   {2000000000, 15, INT32_MAX}};
    for (const auto& c : cases) {
        EXPECT_EQ(UpgradePanel::NextPrice(c.price, c.percent), c.next) << c.price;
    }
}

// Fire power 10, a step of 10 % and a cap of 250 % (2 × 10 = 20): ten purchases reach the cap,
// the tenth sets the flag and the label reads MAX; the button buys nothing more.
TEST_F(UpgradeTest, FirePowerStopsAtItsCapAndTheLabelReadsMax) {
    Tuning(R"("initialFirePower": 10, "percentageAddFirePowerLevels": 10,
              "percentageAddMaxFirePowerLevels": 250, "percentageAddCoinsLevels": 20,
              "percentageAddMaxCoinsLevels": 500)");
    GameManager* gm = Home(100000);
    ASSERT_NE(gm, nullptr);
    gm->upgrades.PowerSpeed();
    EXPECT_EQ(gm->upgrades.curType, 2);
    EXPECT_TRUE(gm->upgrades.firePowerData->activeSelf());
    EXPECT_FALSE(gm->upgrades.fireSpeedData->activeSelf());
    EXPECT_EQ(gm->upgrades.downMenuBar->spritePath(), gm->upgrades.yellowBar);
    EXPECT_EQ(gm->upgrades.img_bottom->color, eng::Color::FromBytes(246, 204, 83));
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        Tap(gm->upgrades.upGradeBtn->gameObject());
        Frames(1);
        EXPECT_FLOAT_EQ(SavedKeys::Get(SavedKeys::kPowerBullet), 10.0f + static_cast<float>(i));
        EXPECT_EQ(PlayerPrefsMgr::Instance().GetPropertyIsMAX("pPower"), i == 10);
    }
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kIPower), 200);
    EXPECT_EQ(PlayerPrefsMgr::Instance().Property2(), 11);
    EXPECT_EQ(gm->upgrades.upgradePrice->text(), "MAX");
    EXPECT_TRUE(gm->upgrades.notEnoughMoney->activeSelf());
    const int coins = gm->amountOfCoins;
    Tap(gm->upgrades.upGradeBtn->gameObject());
    Frames(1);
    EXPECT_EQ(gm->amountOfCoins, coins);
    EXPECT_FLOAT_EQ(SavedKeys::Get(SavedKeys::kPowerBullet), 20.0f);
    EXPECT_EQ(Events("bs_home_click", "*", "9"), 10);
    EXPECT_EQ(RunStats::Get().upgradesBought, 10);
}

// The fire rate's effect value stops at maxAttackSpeed while the shown rate keeps the sum.
TEST_F(UpgradeTest, FireRatePastItsCapIsSavedAsTheCapWhileTheShownRateKeepsTheSum) {
    Tuning(R"("deltAttackSpeed": "1.5", "initialAttackSpeed": 3, "maxAttackSpeed": 5,
              "initialFirePower": 2, "percentageAddFirePowerLevels": 50,
              "percentageAddMaxFirePowerLevels": 1500, "percentageAddCoinsLevels": 20,
              "percentageAddMaxCoinsLevels": 500)");
    GameManager* gm = Home(1000);
    CaptureLog();
    gm->upgrades.Upgrade();
    EXPECT_FLOAT_EQ(SavedKeys::Get(SavedKeys::kSpeedBullet), 4.5f);
    EXPECT_FALSE(PlayerPrefsMgr::Instance().GetPropertyIsMAX("pSpeed"));
    gm->upgrades.Upgrade();
    EXPECT_FLOAT_EQ(SavedKeys::Get(SavedKeys::kSpeedBullet), 5.0f);
    EXPECT_FLOAT_EQ(SavedKeys::Get(SavedKeys::kISpeed), 6.0f);
    EXPECT_TRUE(PlayerPrefsMgr::Instance().GetPropertyIsMAX("pSpeed"));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kDengjis), 2);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kPSpeed), 67);  // 50 → 57.5 → 58 → 66.7 → 67
    EXPECT_EQ(gm->amountOfCoins, 1000 - 50 - 58);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kAmountOfCoins), gm->amountOfCoins);
    EXPECT_EQ(RunStats::Get().coinsSpent, 108);
    EXPECT_EQ(ProgressLines(),
              (std::vector<std::string>{"iSpeed:4.5", "PlayerPrefsMgr.Instance.Property1:2",
                                        "iSpeed:6", "PlayerPrefsMgr.Instance.Property1:3"}));
    EXPECT_EQ(NewErrors(), std::vector<std::string>{}) << "progress lines are no errors";
    Frames(2);
    EXPECT_EQ(gm->upgrades.fireSpeed->text(), "6 per second");
    EXPECT_EQ(gm->upgrades.upgradePrice->text(), "MAX");
}

// Coin value 10 with a step of 20 % and a cap of 500 %: 50 after twenty purchases.
TEST_F(UpgradeTest, CoinValueRisesByItsStepUpToItsCap) {
    Tuning(R"("initialCoins": "10", "percentageAddCoinsLevels": 20,
              "percentageAddMaxCoinsLevels": 500, "initialFirePower": 2,
              "percentageAddFirePowerLevels": 50, "percentageAddMaxFirePowerLevels": 1500,
              "initialUpgradeCoins": 1, "initialUpgradeDeltCoins": 0)");
    GameManager* gm = Home(100);
    gm->upgrades.CoinPower();
    EXPECT_TRUE(gm->upgrades.uCoins && !gm->upgrades.uSpeed && !gm->upgrades.uPower);
    EXPECT_EQ(gm->upgrades.downMenuBar->spritePath(), gm->upgrades.blueBar);
    for (int i = 0; i < 19; ++i) gm->upgrades.Upgrade();
    EXPECT_FLOAT_EQ(SavedKeys::Get(SavedKeys::kPowerCoins), 48.0f);
    EXPECT_FALSE(PlayerPrefsMgr::Instance().GetPropertyIsMAX("pCoins"));
    gm->upgrades.Upgrade();
    EXPECT_FLOAT_EQ(SavedKeys::Get(SavedKeys::kPowerCoins), 50.0f);
    EXPECT_TRUE(PlayerPrefsMgr::Instance().GetPropertyIsMAX("pCoins"));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kICoins), 100 + 20 * 20);
    EXPECT_EQ(PlayerPrefsMgr::Instance().Property3(), 21);
    Frames(2);
    EXPECT_EQ(gm->upgrades.coinsPower->text(), "500 %");
}

// With too few coins the button shows so before any press (greyed, its price red); a press
// says why and buys nothing.
TEST_F(UpgradeTest, TooFewCoinsShowBeforeAnyPressAndAPressSaysSoAndBuysNothing) {
    GameManager* gm = Home(10);
    eng::GameObject* button = gm->upgrades.upGradeBtn->gameObject();
    const eng::Color red{1, 0, 0, 1};
    EXPECT_EQ(gm->upgrades.upgradePrice->color, red);
    EXPECT_FALSE(gm->upgrades.upGradeBtn->GetEnabled());
    Tap(button);  // press and release over the button
    EXPECT_EQ(UIMgr::GetView<Toast>()->lb_message->text(), "Not enough coins");
    EXPECT_EQ(gm->upgrades.upgradePrice->color, red);
    EXPECT_EQ(gm->amountOfCoins, 10);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kPSpeed), 50);
    EXPECT_EQ(Events("bs_home_click", "*", "8"), 0);

    // Enough coins (the debug input): the button buys, in its own colours.
    gm->amountOfCoins = 50;
    gm->InitUpgradeBtn();
    EXPECT_TRUE(gm->upgrades.upGradeBtn->GetEnabled());
    EXPECT_EQ(gm->upgrades.upgradePrice->color, eng::Color::White());
    Tap(button);
    Frames(1);
    EXPECT_EQ(gm->amountOfCoins, 0);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kPSpeed), 58);
    EXPECT_EQ(gm->upgrades.upgradePrice->text(), "58");
}

// Each tab shows the value a purchase would give beside the one it has; at the cap only the value
// stays, and the button says MAX once: its cover, with the word, price and coin under it hidden.
TEST_F(UpgradeTest, TheLabelsShowTheNextValueUntilTheCapAndACappedButtonSaysMaxOnce) {
    Tuning(R"("initialFirePower": 10, "percentageAddFirePowerLevels": 10,
              "percentageAddMaxFirePowerLevels": 250, "percentageAddCoinsLevels": 20,
              "percentageAddMaxCoinsLevels": 500)");
    GameManager* gm = Home(100000);
    UpgradePanel& panel = gm->upgrades;
    EXPECT_EQ(panel.fireSpeed->text(), "3 \u2192 4 <size=24>per second</size>");
    EXPECT_EQ(panel.firePower->text(), "100 \u2192 110 %");
    EXPECT_EQ(panel.coinsPower->text(), "100 \u2192 120 %");
    eng::GameObject* button = panel.upGradeBtn->gameObject();
    auto face = [&] {
        return std::vector<bool>{
            panel.upgradePrice->gameObject()->activeSelf(), button->Find("img_coin")->activeSelf(),
            button->Find("lb_up")->activeSelf(), panel.notEnoughMoney->activeSelf()};
    };
    const std::vector<bool> buying{true, true, true, false}, capped{false, false, false, true};
    panel.PowerSpeed();
    Tap(button);
    Frames(1);
    EXPECT_EQ(panel.firePower->text(), "110 \u2192 120 %");
    EXPECT_EQ(face(), buying);
    for (int i = 2; i <= 10; ++i) {
        Tap(button);
        Frames(1);
    }
    ASSERT_TRUE(PlayerPrefsMgr::Instance().GetPropertyIsMAX("pPower"));
    EXPECT_EQ(panel.firePower->text(), "200 %");
    EXPECT_EQ(face(), capped);
    panel.FireSpeed();  // a tab below its cap shows its price again
    Frames(1);
    EXPECT_EQ(face(), buying);
    panel.PowerSpeed();
    Frames(1);
    EXPECT_EQ(face(), capped);
}

// After a purchase the coin counter counts down to the new balance instead of jumping.
TEST_F(UpgradeTest, TheCoinCounterCountsDownAfterAPurchase) {
    GameManager* gm = Home(900);
    EXPECT_EQ(gm->textMoney->text(), "900");
    Tap(gm->upgrades.upGradeBtn->gameObject());
    Frames(1);
    ASSERT_EQ(gm->amountOfCoins, 850);
    std::vector<int> shown;
    for (int i = 0; i < static_cast<int>(CoinCounter::kCountSeconds * 60) + 2; ++i) {
        shown.push_back(std::stoi(gm->textMoney->text()));
        Frames(1);
    }
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend())) << "it only counts down";
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](int n) { return n > 850 && n < 900; }),
              5)
        << "through the numbers between";
    EXPECT_EQ(gm->textMoney->text(), "850");
}

TEST_F(UpgradeTest, TheTabsShowTheirContentColourAndSavedPrice) {
    SavedKeys::Set(SavedKeys::kPPower, 12500);
    GameManager* gm = Home(0);
    const struct {
        const char* tab;
        int type;
        eng::Color colour;
        const char* price;
    } tabs[] = {{"tab_firePower", 2, eng::Color::FromBytes(246, 204, 83), "12.5k"},
                {"tab_coinValue", 3, eng::Color::FromBytes(130, 213, 75), "50"},
                {"tab_fireRate", 1, eng::Color::FromBytes(91, 195, 255), "50"}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.type);
        Tap(Object(std::string("Canvas/downMenuBar/Tabs/") + t.tab));
        Frames(2);
        EXPECT_EQ(gm->upgrades.curType, t.type);
        EXPECT_EQ(gm->upgrades.img_bottom->color, t.colour);
        EXPECT_EQ(gm->upgrades.upgradePrice->text(), t.price);
        EXPECT_TRUE(gm->upgrades.upGradeBtn->gameObject()->activeSelf());
        EXPECT_FALSE(gm->skills.upGradeProPosBtn->gameObject()->activeSelf());
        eng::GameObject* contents[] = {gm->upgrades.fireSpeedData, gm->upgrades.firePowerData,
                                       gm->upgrades.coinsData, gm->upgrades.scatteringData,
                                       gm->upgrades.srozenData};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(contents[i]->activeSelf(), i + 1 == t.type) << i;
    }
}

// The chosen tab stands out from the other four, and the bar under the row takes its colour,
// the skill tabs' too (their operations leave the bar alone).
TEST_F(UpgradeTest, TheChosenTabStandsOutAndTheBarUnderTheRowTakesItsColour) {
    Home(0);
    auto* row = Object("Canvas/downMenuBar/Tabs")->GetComponent<TabSelection>();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->tabs.size(), 5u);
    // "UI/btn_blue" and "UI/tabbar_blue" are both blue.
    auto colourOf = [](const std::string& sprite, const std::string& prefix) {
        return sprite.rfind(prefix, 0) == 0 ? sprite.substr(prefix.size()) : "?" + sprite;
    };
    const std::string bar = "Canvas/downMenuBar/img_tabBar";
    EXPECT_EQ(row->selected(), 0) << "the fire-rate tab at first";
    for (int chosen : {3, 1, 4, 2, 0}) {
        SCOPED_TRACE(chosen);
        eng::GameObject* tab = row->tabs[static_cast<size_t>(chosen)];
        Tap(tab);
        Frames(2);
        EXPECT_EQ(row->selected(), chosen);
        EXPECT_EQ(colourOf(Object(bar)->GetComponent<eng::Image>()->spritePath(), "UI/tabbar_"),
                  colourOf(tab->GetComponent<eng::Image>()->spritePath(), "UI/btn_"));
        ASSERT_TRUE(row->ring && row->ring->activeSelf());
        const eng::Vec2 ringAt = row->ring->GetComponent<eng::RectTransform>()->anchoredPosition;
        const eng::Vec2 tabAt = tab->GetComponent<eng::RectTransform>()->anchoredPosition;
        EXPECT_EQ(ringAt.x, tabAt.x);
        EXPECT_EQ(ringAt.y, tabAt.y) << "the ring is around the chosen tab";
        for (size_t i = 0; i < row->tabs.size(); ++i) {
            const float scale = row->tabs[i]->transform().localScale().x;
            if (static_cast<int>(i) == chosen) {
                EXPECT_EQ(scale, 1.0f);
            } else {
                EXPECT_LT(scale, 1.0f) << "tab " << i << " stands back";
                EXPECT_LT(row->tabs[i]->GetComponent<eng::Image>()->color.r, 1.0f);
            }
        }
    }
}

// The bot's purse on the home screen: the cheapest affordable upgrade (fire power on a tie),
// through its tab, then the skill videos that are ready, frozen first. The fire-rate tab is the
// one shown at first, so its button comes at once. With nothing affordable it presses the
// cheapest upgrade once a career, as a player tries (and hears it refused), before the videos.
TEST_F(UpgradeTest, TheBotBuysTheCheapestAffordableUpgradeThenFetchesTheReadyVideos) {
    const struct {
        int speed, power, coins;
        const char* tab;
        bool refusedFirst;
    } cases[] = {{50, 50, 40, "tab_coinValue", false},
                 {50, 50, 60, "tab_firePower", false},
                 {45, 50, 60, nullptr, false},
                 {200, 300, 400, "tab_frozen", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab ? c.tab : "fire rate");
        SavedKeys::Set(SavedKeys::kPSpeed, c.speed);
        SavedKeys::Set(SavedKeys::kPPower, c.power);
        SavedKeys::Set(SavedKeys::kPCoins, c.coins);
        GameManager* gm = Home(100);
        AutoplaySpending purse;
        purse.enabled = true;
        if (c.refusedFirst) {
            eng::GameObject* refused = purse.HomeButton();
            ASSERT_EQ(refused, gm->upgrades.upGradeBtn->gameObject()) << "fire rate, the cheapest";
            const int64_t before = eng::SoundCounts::Of("cant_afford");
            Tap(refused);
            EXPECT_EQ(eng::SoundCounts::Of("cant_afford"), before + 1);
            EXPECT_EQ(gm->amountOfCoins, 100);
        }
        if (c.tab) {
            eng::GameObject* tab = Object(std::string("Canvas/downMenuBar/Tabs/") + c.tab);
            ASSERT_EQ(purse.HomeButton(), tab);
            Tap(tab);
        }
        eng::GameObject* press = purse.HomeButton();
        const bool video = c.tab && std::string(c.tab) == "tab_frozen";
        EXPECT_EQ(press, video ? gm->skills.upGradeProPosBtn->gameObject()
                               : gm->upgrades.upGradeBtn->gameObject());
    }
}

// design/tuning.md explains the shipped prices with the game's own figures: the row of
// initialUpgradeDeltCoins must read as the game charges (on a mismatch the message is the row's
// text as it should be).
TEST_F(UpgradeTest, TheTuningNotesGiveThePricesTheGameCharges) {
    const GlobalCfg* g = ConfigMgr::Instance().Global();
    ASSERT_NE(g, nullptr);
    std::vector<int> prices = {g->InitialUpgradeCoins()};
    while (prices.size() < 40)
        prices.push_back(UpgradePanel::NextPrice(prices.back(), g->InitialUpgradeDeltCoins()));
    // Purchases that fill each track, from the start to the cap in its steps.
    const int rate =
        static_cast<int>((g->MaxAttackSpeed() - g->InitialAttackSpeed()) / g->DeltAttackSpeed());
    const int coins =
        (g->PercentageAddMaxCoinsLevels() / 100 - 1) * 100 / g->PercentageAddCoinsLevels();
    const int power =
        (g->PercentageAddMaxFirePowerLevels() / 100 - 1) * 100 / g->PercentageAddFirePowerLevels();
    auto total = [&](int n) {
        int sum = 0;
        for (int i = 0; i < n; ++i) sum += prices[static_cast<size_t>(i)];
        return std::to_string(sum);
    };
    auto at = [&](int n) { return std::to_string(prices[static_cast<size_t>(n - 1)]); };
    const std::string figures =
        "Each purchase makes that track " + std::to_string(g->InitialUpgradeDeltCoins()) +
        " % dearer: " + at(1) + ", " + at(2) + ", " + at(3) + ", " + at(4) + ", " + at(5) + ", … " +
        at(10) + " at the 10th, " + at(20) + " at the 20th, " + at(power) + " at the " +
        std::to_string(power) + "th. A whole track of fire rate costs " + total(rate) +
        " coins, coin value " + total(coins) + ", fire power " + total(power) + ".";
    std::ifstream notes(std::filesystem::path(ORB_SOURCE_DIR) / "design" / "tuning.md");
    std::string line, row;
    while (std::getline(notes, line)) {
        if (line.starts_with("| `initialUpgradeDeltCoins`")) row = line;
    }
    ASSERT_FALSE(row.empty()) << "no initialUpgradeDeltCoins row in design/tuning.md";
    EXPECT_NE(row.find(figures), std::string::npos) << figures;
}

}  // namespace
