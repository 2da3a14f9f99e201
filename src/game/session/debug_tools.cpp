/*
 * Writes typed-in values straight into the saved game. SetUserCoins and SetLevel parse their input
 * field, store the result through SavedKeys, flush, and only then refresh the home screen. Text
 * that gives no number, a negative balance or a level below 1 leaves the save untouched. The
 * balance is also read back into the owner's working copy before the upgrade button is set up
 * again.
 */
#include "game/session/debug_tools.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/value_text.h"
#include "game/session/game_manager.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"

void DebugTools::Fields(eng::FieldVisitor& v) {
    v.Ref("inputField_coins", inputField_coins);
    v.Ref("inputField_levels", inputField_levels);
    v.Ref("coinBtn", coinBtn);
}

void DebugTools::Show(bool on) {
    if (coinBtn) coinBtn->SetActive(on);
    if (inputField_coins) inputField_coins->gameObject()->SetActive(on);
}

void DebugTools::SetUserCoins() {
    if (!inputField_coins) return;
    const std::optional<int32_t> coins = ValueText::ToInt(inputField_coins->text());
    if (!coins || *coins < 0) return;
    SavedKeys::Set(SavedKeys::kAmountOfCoins, *coins);
    eng::PlayerPrefs::Flush();
    owner_.amountOfCoins = SavedKeys::Get(SavedKeys::kAmountOfCoins);
    owner_.upgrades.InitUpgradeBtn();
}

bool DebugTools::SaveDebugLevel(int n) {
    if (n < 1) return false;
    if (n == 1) {
        SavedKeys::Set(SavedKeys::kLevel, 1);
        SavedKeys::Set(SavedKeys::kHarderLevel, 30);
        SavedKeys::Set(SavedKeys::kHarderBalls, 0);
    } else {
        // Each level multiplies both values by 1.25. Level 3 gives 1.5625, so the target is
        // 46.875, saved as 47, and the ball bound is 12.5, saved as 12 because nearbyint's default
        // mode takes halves to even.
        const float growth = std::pow(1.25f, static_cast<float>(n - 1));
        auto rounded = [](float v) {
            // Casting a float beyond the int32_t range is undefined, so very high levels stop at
            // INT32_MAX.
            return v >= 2147483647.0f ? INT32_MAX : static_cast<int32_t>(std::nearbyint(v));
        };
        SavedKeys::Set(SavedKeys::kLevel, n);
        SavedKeys::Set(SavedKeys::kHarderLevel, rounded(growth * 30.0f));
        SavedKeys::Set(SavedKeys::kHarderBalls, rounded(growth * 8.0f));
    }
    eng::PlayerPrefs::Flush();
    return true;
}

void DebugTools::SetLevel() {
    if (!inputField_levels) return;
    const std::optional<int32_t> n = ValueText::ToInt(inputField_levels->text());
    if (!n || !SaveDebugLevel(*n)) return;
    if (eng::Text* level = owner_.home.levelNumber) level->SetText("Level " + std::to_string(*n));
}

void DebugTools::DelteteAllPlayerPrefs() {
    PlayerPrefsMgr::Instance().CleanRecord();
    eng::PlayerPrefs::Flush();
    eng::Application::Quit();
}
