// The upgrade panel of the home screen: the three upgrade tabs, the upgrade button (buying,
// inert with a red press while the coins fall short, covered once the upgrade is capped) and
// one purchase with its price, effect values and caps.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/sound_fx.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/utils.h"
#include "game/config/config_mgr.h"
#include "game/config/sound_ids.h"
#include "game/core/number_text.h"
#include "game/core/run_stats.h"
#include "game/session/game_manager.h"
#include "game/session/upgrade_records.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/ui/event_trigger_listener.h"
#include "game/ui/price_button.h"
#include "game/ui/timer_text.h"
#include "game/ui/ui_button.h"

namespace {

// Takes the handle by reference and empties it, so the caller's own member ends up null and a
// second call does nothing.
void KillTween(std::shared_ptr<eng::Tween>& tween) {
    if (tween) tween->Kill();
    tween = nullptr;
}

void ResetScale(eng::Component* c) {
    if (c) c->transform().SetLocalScale({1, 1, 1});
}

/// A float that no int can hold is clamped to the int range.
int32_t ClampedRound(float v) {
    // The negated test also sends NaN here, since every comparison with NaN is false. As a float
    // the literal rounds up to 2147483648, so the largest value that passes on to the cast is
    // 2147483520, which an int holds.
    if (!(v < 2147483647.0f)) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(std::nearbyint(v));  // the default rounding: halves to even
}

}  // namespace

// The quoted names are how the visitor knows each field, odd spellings included; renaming a member
// should leave its string as it stands.
void GameManager::UpgradeFields(eng::FieldVisitor& v) {
    v.Ref("timerText", timerText);
    v.Ref("eventTriggerListener", eventTriggerListener);
    v.Ref("upGradeProPosBtn", upGradeProPosBtn);
    v.Ref("downMenuBar", downMenuBar);
    v.Ref("fireSpeedData", fireSpeedData);
    v.Ref("firePowerData", firePowerData);
    v.Ref("coinsData", coinsData);
    v.Ref("scatteringData", scatteringData);
    v.Ref("srozenData", srozenData);
    v.Ref("img_bottom", img_bottom);
    v.Ref("lb_ScatteringCount", lb_ScatteringCount);
    v.Ref("lb_FrozenCount", lb_FrozenCount);
    v.Field("redBar", redBar);
    v.Field("yellowBar", yellowBar);
    v.Field("blueBar", blueBar);
}

// --- tabs ----------------------------------------------------------------------------------

void GameManager::ShowTabContent(int type) {
    // The order follows the tab numbers: type 1 shows the first entry, type 5 the last, and a type
    // outside 1 to 5 hides them all.
    eng::GameObject* contents[] = {fireSpeedData, firePowerData, coinsData, scatteringData,
                                   srozenData};
    for (int i = 0; i < 5; ++i) {
        if (contents[i]) contents[i]->SetActive(i + 1 == type);
    }
}

void GameManager::SetPanelColour(uint8_t r, uint8_t g, uint8_t b) {
    if (img_bottom) img_bottom->color = eng::Color::FromBytes(r, g, b);
}

// Common path of the three tab buttons. At most one of the three flags ends up true, and both
// InitUpgradeBtn and Upgrade go by those flags rather than by curType. An empty bar path leaves
// the menu bar's picture as it was.
void GameManager::SelectUpgradeTab(int type, const std::string& bar, uint8_t r, uint8_t g,
                                   uint8_t b, const SavedKeys::IntKey& price) {
    curType = type;
    ShowTabContent(type);
    if (upGradeBtn) upGradeBtn->gameObject()->SetActive(true);
    if (upGradeProPosBtn) upGradeProPosBtn->gameObject()->SetActive(false);
    uSpeed = type == 1;
    uPower = type == 2;
    uCoins = type == 3;
    if (downMenuBar && !bar.empty()) downMenuBar->SetSprite(bar);
    SetPanelColour(r, g, b);
    pUpgrade = SavedKeys::Get(price);
    // Comes last because it reads the flags set above; called earlier, it would set up the button
    // for the previous tab.
    InitUpgradeBtn();
}

void GameManager::FireSpeed() {
    SelectUpgradeTab(1, redBar, 91, 195, 255, SavedKeys::kPSpeed);
}

void GameManager::PowerSpeed() {
    SelectUpgradeTab(2, yellowBar, 246, 204, 83, SavedKeys::kPPower);
}

void GameManager::CoinPower() {
    SelectUpgradeTab(3, blueBar, 130, 213, 75, SavedKeys::kPCoins);
}

// --- the upgrade button --------------------------------------------------------------------

void GameManager::InitUpgradeBtn() {
    if (uSpeed) initUpgradeBtn("pSpeed");
    if (uPower) initUpgradeBtn("pPower");
    if (uCoins) initUpgradeBtn("pCoins");
}

// Puts the button in one of three states for the price key des: capped, affordable or too dear.
// The cap is tested first, so a capped upgrade stays inert however many coins there are. Each
// state replaces the handlers of the one before, which is why this can run again after every
// purchase or tab change.
void GameManager::initUpgradeBtn(const std::string& des) {
    if (PlayerPrefsMgr::Instance().GetPropertyIsMAX(des)) {
        PriceButton::Show(upGradeBtn, upgradePrice, true);
        if (notEnoughMoney) notEnoughMoney->SetActive(true);
        if (eventTriggerListener) {
            eventTriggerListener->onDown = nullptr;
            eventTriggerListener->onUp = nullptr;
        }
        if (upGradeBtn) upGradeBtn->OnClick(nullptr);
        return;
    }
    if (notEnoughMoney) notEnoughMoney->SetActive(false);
    // Dropped before the price test, so a handler from an earlier, affordable state cannot outlive
    // the coins that allowed it.
    if (upGradeBtn) upGradeBtn->OnClick(nullptr);
    // An exact match is enough: 50 coins buy at a price of 50. UpgradePropreties uses the same
    // comparison, so button and purchase agree.
    const bool affordable = amountOfCoins >= eng::PlayerPrefs::GetInt(des);
    // Too few coins shows before any press: greyed, the price in red; a press says why.
    PriceButton::Show(upGradeBtn, upgradePrice, affordable);
    if (affordable) {
        if (upGradeBtn) upGradeBtn->OnClick([this](UIButton*) { Upgrade(); });
        if (eventTriggerListener) {
            eventTriggerListener->onDown = nullptr;
            eventTriggerListener->onUp = nullptr;
        }
        return;
    }
    // Too few coins: the button buys nothing (its price is red already).
    if (!eventTriggerListener) return;
    eventTriggerListener->onDown = nullptr;
    // With too few coins, letting go of the button still closes the guide's mask if it is up, and
    // buys nothing.
    eventTriggerListener->onUp = [this](eng::GameObject*) {
        if (mask && mask->activeSelf()) {
            KillTween(tweener1);
            KillTween(tweener2);
            KillTween(tweener3);
            mask->SetActive(false);
            ResetScale(upGradeBtn);
        }
    };
}

// Tweens are killed before the scales are reset, so none of them can write a pulse size over the
// restored 1. The fourth tween is stopped only on request.
void GameManager::EndSkillGuide(bool withVideoPulse) {
    KillTween(tweener1);
    KillTween(tweener2);
    KillTween(tweener3);
    if (withVideoPulse) KillTween(tweener4);
    if (mask) mask->SetActive(false);
    ResetScale(upGradeBtn);
    ResetScale(upGradeProPosBtn);
}

// Buys for the selected tab. The guide is closed first, so it ends even when the missing tuning
// record stops the purchase.
void GameManager::Upgrade() {
    if (mask && mask->activeSelf()) EndSkillGuide(true);
    const GlobalCfg* global = ConfigMgr::Instance().Global();
    if (!global) {
        eng::Log::Error("GameManager.Upgrade: no tuning record; nothing bought");
        return;
    }
    // Indexed by the record's tab number less one, so this order must match the tabs and each
    // record's tab must lie between 1 and 3.
    const bool selected[] = {uSpeed, uPower, uCoins};
    for (const UpgradeRecord& upgrade : UpgradeRecords::All()) {
        if (!selected[upgrade.tab - 1]) continue;
        Utils::Upload103(AnalyticsEvent::kHomeClick, {}, upgrade.analyticsTab);
        UpgradePropreties(upgrade, *global);
    }
    // The purchase changed the coins, the price and perhaps the cap flag, so the button's state is
    // worked out again.
    InitUpgradeBtn();
}

// --- one purchase --------------------------------------------------------------------------

int32_t GameManager::NextPrice(int32_t price, int32_t percent) {
    // Raises the price by a percentage: 10 coins at 25 percent give 1.25 * 10 = 12.5, which rounds
    // to the even 12. The sum is done in float, so prices above 16777216 may lose their last
    // digits.
    const float factor = static_cast<float>(percent + 100) / 100.0f;
    return ClampedRound(factor * static_cast<float>(price));
}

void GameManager::UpgradePropreties(const UpgradeRecord& upgrade, const GlobalCfg& global) {
    // Kept in a local because the saved price is overwritten below, while the next price and the
    // coins spent both need the amount paid now.
    const int32_t price = SavedKeys::Get(*upgrade.price);
    if (amountOfCoins >= price) {
        amountOfCoins -= price;
        PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
        // The shown value, with its progress line ("iSpeed:4.5", "iPower:150").
        if (upgrade.shownRate) {
            const float shown = SavedKeys::Get(*upgrade.shownRate) + upgrade.shownStep(global);
            SavedKeys::Set(*upgrade.shownRate, shown);
            eng::Log::Info(std::string(upgrade.shownRate->name) + ":" + FloatText(shown));
        } else {
            // The cast drops any fraction of the step before it is added: 150 with a step of 10.7
            // becomes 160.
            const int shown =
                SavedKeys::Get(*upgrade.shownPercent) + static_cast<int>(upgrade.shownStep(global));
            SavedKeys::Set(*upgrade.shownPercent, shown);
            eng::Log::Info(std::string(upgrade.shownPercent->name) + ":" + std::to_string(shown));
        }
        (prefs.*upgrade.setCount)((prefs.*upgrade.count)() + 1);
        eng::Log::Info(std::string("PlayerPrefsMgr.Instance.") + upgrade.countName + ":" +
                       std::to_string((prefs.*upgrade.count)()));
        if (upgrade.plainCount) {
            SavedKeys::Set(*upgrade.plainCount, SavedKeys::Get(*upgrade.plainCount) + 1);
        }
        // The effect, from its start when still absent, up to its cap.
        if (SavedKeys::Get(*upgrade.effect) == 0.0f) {
            SavedKeys::Set(*upgrade.effect, upgrade.effectStart(global));
            eng::PlayerPrefs::Flush();
        }
        // The step is added even on the first purchase: with a start of 1 and a step of 0.5, the
        // first buy saves 1.5. Reaching the cap exactly also sets the flag, and the saved effect
        // never passes the cap.
        const float v = SavedKeys::Get(*upgrade.effect) + upgrade.effectStep(global);
        const float cap = upgrade.effectCap(global);
        // The flag is filed under the price key's name, and initUpgradeBtn looks it up by the name
        // it is given, so the two must stay equal.
        if (v >= cap) prefs.SetPropertyIsMAX(upgrade.price->name);
        SavedKeys::Set(*upgrade.effect, std::min(v, cap));
        SavedKeys::Set(*upgrade.price, NextPrice(price, global.InitialUpgradeDeltCoins()));
        SavedKeys::Set(SavedKeys::kAmountOfCoins, amountOfCoins);
        ++RunStats::Get().upgradesBought;
        RunStats::Get().coinsSpent += price;
        SoundFx::Sting(SoundId::kPurchase);
    }
    // Runs whether or not anything was bought, so pUpgrade follows the saved price.
    pUpgrade = SavedKeys::Get(*upgrade.price);
    eng::PlayerPrefs::Flush();
}
