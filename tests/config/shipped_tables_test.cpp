// The tables as built into the resource folder: they must load without a single error line and
// hold what the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "config_fixture.h"
#include "game/config/audio_cfg.h"
#include "game/config/config_mgr.h"
#include "game/config/global_cfg.h"
#include "game/config/lottery_cfg.h"
#include "game/config/sound_ids.h"

namespace {

// The built resource folder.
class ShippedTables : public ProcessTest {};

TEST_F(ShippedTables, LoadWithoutErrors) {
    errors.clear();
    ConfigMgr mgr;
    ASSERT_NE(mgr.Global(), nullptr);
    EXPECT_EQ(mgr.Global()->Key(), 1);
    for (int id : SoundId::kAll) {
        const AudioCfg* row = mgr.GetConfig<AudioCfg>(id);
        ASSERT_NE(row, nullptr) << "sound " << id;
        EXPECT_FALSE(row->name.empty()) << "sound " << id;
        EXPECT_GT(row->Volume(), 0.0f) << "sound " << id;
        EXPECT_EQ(row->Loop(), SoundId::Loops(id)) << "sound " << id;
        // The sound generator writes each effect as <path>.wav and the music as <path>.ogg.
        const auto clip =
            eng::Paths::ResourceDir() / (row->Path() + (row->Loop() ? ".ogg" : ".wav"));
        EXPECT_TRUE(std::filesystem::is_regular_file(clip)) << clip;
    }
    EXPECT_EQ(mgr.GetAllConfig<AudioCfg>().size(), std::size(SoundId::kAll));
    for (const LotteryCfg* prize : mgr.GetAllConfig<LotteryCfg>()) {
        EXPECT_GT(prize->Cash(), 0.0f) << "prize " << prize->Key();
    }
    for (const char* key : {"try_again", "coming_soon", "request_pending"})
        EXPECT_FALSE(mgr.GetMessage(key).empty()) << key;
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Buttons are what plays a sound by id (the arena's sounds are clips named in the scenes): every
// id a shipped button carries has a row, or the button would click in silence.
TEST_F(ShippedTables, EverySoundIdOnAShippedButtonHasARow) {
    ConfigMgr mgr;
    const std::regex soundId(R"re("SoundId"\s*:\s*(\d+))re");
    int found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ORB_TEST_RESOURCES)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        for (std::sregex_iterator m(text.begin(), text.end(), soundId), end; m != end; ++m) {
            ++found;
            const int id = std::max(1, std::stoi((*m)[1].str()));  // 0 plays the click
            EXPECT_NE(mgr.GetConfig<AudioCfg>(id), nullptr) << entry.path() << ": sound " << id;
        }
    }
    EXPECT_GT(found, 0);
}

// The upgrade rules only work within these bounds; a tuning change that breaks one would leave
// the cannon without bullets or make an upgrade worthless.
TEST_F(ShippedTables, TuningKeepsTheUpgradesWorking) {
    ConfigMgr mgr;
    const GlobalCfg* g = mgr.Global();
    ASSERT_NE(g, nullptr);

    // Fire rate: every level up to the cap must have a bullet pattern (0 to 4).
    ASSERT_GT(g->AddBulletWayWasteLevels(), 0);
    ASSERT_GT(g->DeltAttackSpeed(), 0.0f);
    ASSERT_GT(g->MaxAttackSpeed(), g->InitialAttackSpeed());
    const int rateLevels = static_cast<int>(
        std::ceil((g->MaxAttackSpeed() - g->InitialAttackSpeed()) / g->DeltAttackSpeed()));
    EXPECT_LE(rateLevels / g->AddBulletWayWasteLevels(), 4);

    // Fire power and coin value: the caps lie above the start, the steps are positive.
    ASSERT_GT(g->InitialFirePower(), 0);
    EXPECT_GT(g->PercentageAddFirePowerLevels(), 0);
    EXPECT_GE(g->PercentageAddMaxFirePowerLevels() / 100, 2);
    ASSERT_GT(g->InitialCoins(), 0.0f);
    EXPECT_GT(g->PercentageAddCoinsLevels(), 0);
    EXPECT_GE(g->PercentageAddMaxCoinsLevels() / 100, 2);

    // Prices rise, and a new player can afford a first upgrade.
    EXPECT_GT(g->InitialUpgradeCoins(), 0);
    EXPECT_GT(g->InitialUpgradeDeltCoins(), 0);
    EXPECT_GE(g->InitialUserCoins(), g->InitialUpgradeCoins());
}

}  // namespace
