/*
 * Drives the home screen's upgrade tabs and carries out purchases. A tab method sets exactly one
 * of uSpeed, uPower and uCoins through SelectUpgradeTab; Selected turns that flag into an
 * UpgradeRecord, and the button and the purchase work from that record. Upgrade pays out of the
 * owner's amountOfCoins, saves the new values and refreshes the button. UpdateLabels compares the
 * balance, price and saved values with what it last showed, so a purchase needs no call of its own
 * to redraw the texts.
 */
#include "game/session/upgrade_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/std_compat.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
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
#include "game/storage/saved_keys.h"
#include "game/ui/event_trigger_listener.h"
#include "game/ui/price_button.h"
#include "game/ui/ui_button.h"

namespace {

void SetText(eng::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

/// A float that no int can hold is clamped to the int range.
int32_t ClampedRound(float v) {
    // Written as a negated comparison so that NaN also lands here and gives INT32_MAX. The float
    // constant is really 2147483648, and the largest float below it, 2147483520, still fits an
    // int32_t.
    if (!(v < 2147483647.0f)) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(std::nearbyint(v));  // the default rounding: halves to even
}

/// The upgrade whose price key is des, or nullptr.
const UpgradeRecord* UpgradeOfPriceKey(std::string_view des) {
    for (const UpgradeRecord& upgrade : UpgradeRecords::All()) {
        if (upgrade.price->name == des) return &upgrade;
    }
    return nullptr;
}

}  // namespace

void UpgradePanel::Fields(eng::FieldVisitor& v) {
    v.Ref("upGradeBtn", upGradeBtn);
    v.Ref("upgradePrice", upgradePrice);
    v.Ref("eventTriggerListener", eventTriggerListener);
    v.Ref("notEnoughMoney", notEnoughMoney);
    v.Ref("fireSpeed", fireSpeed);
    v.Ref("firePower", firePower);
    v.Ref("coinsPower", coinsPower);
    v.Ref("downMenuBar", downMenuBar);
    v.Ref("fireSpeedData", fireSpeedData);
    v.Ref("firePowerData", firePowerData);
    v.Ref("coinsData", coinsData);
    v.Ref("scatteringData", scatteringData);
    v.Ref("srozenData", srozenData);
    v.Ref("img_bottom", img_bottom);
    v.Field("redBar", redBar);
    v.Field("yellowBar", yellowBar);
    v.Field("blueBar", blueBar);
    v.Field("curType", curType);
}

void UpgradePanel::Initialize() {
    uSpeed = true;
    priceForCoins = SavedKeys::Get(SavedKeys::kPCoins);
    priceForSpeed = SavedKeys::Get(SavedKeys::kPSpeed);
    priceForPower = SavedKeys::Get(SavedKeys::kPPower);
    SetText(upgradePrice, std::to_string(priceForSpeed));
    SetText(fireSpeed, FloatText(SavedKeys::Get(SavedKeys::kISpeed)));
    // "3 → 4 per second" sets its unit smaller.
    for (eng::Text* label : {fireSpeed, firePower, coinsPower}) {
        if (label) label->SetRichText(true);
    }
    // The price and the fire-rate label were just written directly, in a plainer form than
    // UpdateLabels uses. Forgetting the remembered values makes its next run write both again.
    shownPrice_.Forget();
    shownLabels_[0].Forget();
    pUpgrade = priceForSpeed;
}

// --- tabs ----------------------------------------------------------------------------------

void UpgradePanel::ShowTabContent(int type) {
    eng::GameObject* contents[] = {fireSpeedData, firePowerData, coinsData, scatteringData,
                                   srozenData};
    for (int i = 0; i < 5; ++i) {
        if (contents[i]) contents[i]->SetActive(i + 1 == type);
    }
}

void UpgradePanel::SetPanelColour(uint8_t r, uint8_t g, uint8_t b) {
    if (img_bottom) img_bottom->color = eng::Color::FromBytes(r, g, b);
}

// Indexing by tab - 1 relies on the records holding tabs 1 to 3 only. If more than one flag were
// set, the lowest tab would win, as the table runs in tab order.
const UpgradeRecord* UpgradePanel::Selected() const {
    const bool selected[] = {uSpeed, uPower, uCoins};
    for (const UpgradeRecord& upgrade : UpgradeRecords::All()) {
        if (selected[upgrade.tab - 1]) return &upgrade;
    }
    return nullptr;
}

eng::Text* UpgradePanel::LabelOf(int tab) const {
    eng::Text* const labels[] = {fireSpeed, firePower, coinsPower};
    return tab >= 1 && tab <= 3 ? labels[tab - 1] : nullptr;
}

// The flags are set before InitUpgradeBtn, which finds its upgrade through Selected and would
// otherwise set the button up for the tab just left. An empty bar path keeps the current tab bar
// picture.
void UpgradePanel::SelectUpgradeTab(const UpgradeRecord& upgrade, const std::string& bar) {
    curType = upgrade.tab;
    ShowTabContent(upgrade.tab);
    if (upGradeBtn) upGradeBtn->gameObject()->SetActive(true);
    owner_.skills.ShowVideoButton(false);
    uSpeed = upgrade.tab == 1;
    uPower = upgrade.tab == 2;
    uCoins = upgrade.tab == 3;
    if (downMenuBar && !bar.empty()) downMenuBar->SetSprite(bar);
    SetPanelColour(upgrade.r, upgrade.g, upgrade.b);
    pUpgrade = SavedKeys::Get(*upgrade.price);
    InitUpgradeBtn();
}

// OfTab can return nullptr, but the table has rows for tabs 1, 2 and 3; the dereference here and
// in the next two methods depends on those rows staying.
void UpgradePanel::FireSpeed() {
    SelectUpgradeTab(*UpgradeRecords::OfTab(1), redBar);
}

void UpgradePanel::PowerSpeed() {
    SelectUpgradeTab(*UpgradeRecords::OfTab(2), yellowBar);
}

void UpgradePanel::CoinPower() {
    SelectUpgradeTab(*UpgradeRecords::OfTab(3), blueBar);
}

// --- the upgrade button --------------------------------------------------------------------

void UpgradePanel::ShowPrice(bool on) {
    // A capped upgrade's cover says MAX; the word, the price and its coin under it would show
    // through it.
    if (upgradePrice) upgradePrice->gameObject()->SetActive(on);
    if (!upGradeBtn) return;
    for (const char* name : {"img_coin", "lb_up"}) {
        if (eng::GameObject* part = upGradeBtn->gameObject()->Find(name)) part->SetActive(on);
    }
}

void UpgradePanel::InitUpgradeBtn() {
    if (const UpgradeRecord* upgrade = Selected())
        initUpgradeBtn(std::string(upgrade->price->name));
}

void UpgradePanel::initUpgradeBtn(const std::string& des) {
    // Both states that call this may follow the too-few-coins state, whose onUp would otherwise
    // stay attached and still end the guide on release.
    auto dropPressHandlers = [this] {
        if (!eventTriggerListener) return;
        eventTriggerListener->onDown = nullptr;
        eventTriggerListener->onUp = nullptr;
    };
    // The cap is tested before the balance, so a capped upgrade gets no click handler however many
    // coins there are.
    if (PlayerPrefsMgr::Instance().GetPropertyIsMAX(des)) {
        PriceButton::Show(upGradeBtn, upgradePrice, true);
        if (notEnoughMoney) notEnoughMoney->SetActive(true);
        ShowPrice(false);
        dropPressHandlers();
        if (upGradeBtn) upGradeBtn->OnClick(nullptr);
        return;
    }
    if (notEnoughMoney) notEnoughMoney->SetActive(false);
    ShowPrice(true);
    if (upGradeBtn) upGradeBtn->OnClick(nullptr);
    // A key that matches no record leaves affordable false, so the button ends up inert.
    const UpgradeRecord* upgrade = UpgradeOfPriceKey(des);
    const bool affordable = upgrade && owner_.amountOfCoins >= SavedKeys::Get(*upgrade->price);
    // Too few coins shows before any press: greyed, the price in red; a press says why.
    PriceButton::Show(upGradeBtn, upgradePrice, affordable);
    if (affordable) {
        if (upGradeBtn) upGradeBtn->OnClick([this](UIButton*) { Upgrade(); });
        dropPressHandlers();
        return;
    }
    // Too few coins: the button buys nothing (its price is red already); its release still
    // ends the skill guide's pulses on it.
    if (!eventTriggerListener) return;
    eventTriggerListener->onDown = nullptr;
    eventTriggerListener->onUp = [this](eng::GameObject*) { owner_.guide.EndOnUpgradeButton(); };
}

// The guide is ended before the tuning record is checked, so a press finishes it even when nothing
// can be bought. The analytics event goes out before the purchase and so counts the press, not its
// success. The button is set up again last because the balance, price and cap flag may have
// changed.
void UpgradePanel::Upgrade() {
    owner_.guide.EndIfShown(true);
    const GlobalCfg* global = ConfigMgr::Instance().Global();
    if (!global) {
        eng::Log::Error("GameManager.Upgrade: no tuning record; nothing bought");
        return;
    }
    if (const UpgradeRecord* upgrade = Selected()) {
        Utils::Upload103(AnalyticsEvent::kHomeClick, {}, upgrade->analyticsTab);
        UpgradePropreties(*upgrade, *global);
    }
    InitUpgradeBtn();
}

// --- one purchase --------------------------------------------------------------------------

int32_t UpgradePanel::NextPrice(int32_t price, int32_t percent) {
    // With percent 50 the factor is 1.5: a price of 5 gives 7.5 and becomes 8, while 3 gives 4.5
    // and becomes 4. Going through float lets ClampedRound stop a very large price at INT32_MAX
    // instead of overflowing.
    const float factor = static_cast<float>(percent + 100) / 100.0f;
    return ClampedRound(factor * static_cast<float>(price));
}

// The balance is checked again here, so a call with too few coins changes no saved value. The old
// price stays in a local because coinsSpent still needs it after the key holds the next one.
void UpgradePanel::UpgradePropreties(const UpgradeRecord& upgrade, const GlobalCfg& global) {
    const int32_t price = SavedKeys::Get(*upgrade.price);
    int32_t& coins = owner_.amountOfCoins;
    if (coins >= price) {
        coins -= price;
        PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
        // The shown value, with its progress line ("iSpeed:4.5", "iPower:150").
        if (upgrade.shownRate) {
            const float shown = SavedKeys::Get(*upgrade.shownRate) + upgrade.shownStep(global);
            SavedKeys::Set(*upgrade.shownRate, shown);
            eng::Log::Info(std::string(upgrade.shownRate->name) + ":" + FloatText(shown));
        } else {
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
            // An effect of 0 counts as absent. With a start of 20, a step of 10 and a cap of 40,
            // the first purchase stores 20 and then 30; the second reaches 40 and sets the cap
            // flag.
            SavedKeys::Set(*upgrade.effect, upgrade.effectStart(global));
            eng::PlayerPrefs::Flush();
        }
        const float v = SavedKeys::Get(*upgrade.effect) + upgrade.effectStep(global);
        const float cap = upgrade.effectCap(global);
        // Reaching the cap exactly counts as capped. The flag is filed under the price key's name,
        // the same name initUpgradeBtn and UpdateLabels ask for.
        if (v >= cap) prefs.SetPropertyIsMAX(upgrade.price->name);
        SavedKeys::Set(*upgrade.effect, std::min(v, cap));
        SavedKeys::Set(*upgrade.price, NextPrice(price, global.InitialUpgradeDeltCoins()));
        SavedKeys::Set(SavedKeys::kAmountOfCoins, coins);
        ++RunStats::Get().upgradesBought;
        RunStats::Get().coinsSpent += price;
        SoundFx::Sting(SoundId::kPurchase);
    }
    pUpgrade = SavedKeys::Get(*upgrade.price);
    eng::PlayerPrefs::Flush();
}

// --- the labels, every physics step --------------------------------------------------------

void UpgradePanel::UpdateLabels() {
    // A skill tab (4 or 5) has no record, so curTextType keeps the key of the last upgrade tab.
    if (const UpgradeRecord* upgrade = UpgradeRecords::OfTab(curType)) {
        curTextType = upgrade->price->name;
    }
    // Packs the balance into the upper 32 bits and the price into the lower: 2 coins and a price
    // of 50 give 8589934642. The cast to uint32_t keeps a negative price from spreading its sign
    // into the balance half.
    const int64_t purchaseState =
        (static_cast<int64_t>(owner_.amountOfCoins) << 32) ^ static_cast<uint32_t>(pUpgrade);
    if (cappedFor_.Changed(nullptr, purchaseState) || cappedType_ != curTextType) {
        cappedType_ = curTextType;
        capped_ = PlayerPrefsMgr::Instance().GetPropertyIsMAX(curTextType);
    }
    // INT64_MIN lies outside the int32_t range of prices, so a switch between a price and MAX
    // registers as a change.
    if (shownPrice_.Changed(upgradePrice, capped_ ? INT64_MIN : pUpgrade)) {
        SetText(upgradePrice, capped_ ? std::string("MAX") : GameManager::CoinText(pUpgrade));
    }
    // Covers the button when the cap is noticed here rather than by initUpgradeBtn; the activeSelf
    // test stops this from repeating on later steps. Taking the cover off is left to
    // initUpgradeBtn.
    if (capped_ && notEnoughMoney && !notEnoughMoney->activeSelf()) {
        notEnoughMoney->SetActive(true);
        ShowPrice(false);
    }
    // Each tab's label, with its next value while the upgrade can still be bought: read again
    // when the value moves (a purchase, the only way to a cap, moves it).
    const GlobalCfg* global = ConfigMgr::Instance().Global();
    for (const UpgradeRecord& upgrade : UpgradeRecords::All()) {
        eng::Text* label = LabelOf(upgrade.tab);
        // The saved value itself, not its rounding: a fire-rate step below one moves the next.
        const int64_t saved = upgrade.shownRate
                                  ? eng::BitCast<uint32_t>(SavedKeys::Get(*upgrade.shownRate))
                                  : SavedKeys::Get(*upgrade.shownPercent);
        // The next value and the cap flag are read only past this point, so a step in which no
        // saved value moved builds no label text.
        if (!shownLabels_[upgrade.tab - 1].Changed(label, saved)) continue;
        const int64_t value = upgrade.ShownValue();
        const bool more =
            global && !PlayerPrefsMgr::Instance().GetPropertyIsMAX(upgrade.price->name);
        SetText(label, more ? upgrade.Label(value, upgrade.NextShownValue(*global))
                            : upgrade.Label(value));
    }
}
