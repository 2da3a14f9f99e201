#include "game/session/shop_dialog.h"

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/sound_fx.h"
#include "game/config/sound_ids.h"
#include "game/core/run_stats.h"
#include "game/session/game_manager.h"
#include "game/storage/saved_keys.h"
#include "game/ui/event_trigger_listener.h"
#include "game/ui/price_button.h"
#include "game/ui/ui_button.h"

void ShopDialog::Open(int itemKey, int itemPrice) {
    key = itemKey;
    price = itemPrice;
    Dialog::Open();
}

void ShopDialog::Init() {
    img_icon = Find<eng::Image>("Panel/img_icon");
    btn_ok = Find<UIButton>("Panel/btn_ok");
    btn_no = Find<UIButton>("Panel/btn_no");
    lb_money = Find<eng::Text>("Panel/btn_ok/lb_money");
    if (eng::GameObject* ok = Find("Panel/btn_ok")) listener = EventTriggerListener::Get(ok);
    if (btn_no) btn_no->OnClick([this](UIButton*) { Close(); });
}

void ShopDialog::OnShow() {
    if (img_icon) img_icon->SetSprite(IconPath(key));
    if (lb_money) lb_money->SetText(std::to_string(price));
    if (btn_ok) btn_ok->OnClick(nullptr);
    if (listener) {
        listener->onDown = nullptr;
        listener->onUp = nullptr;
    }
    // Too few coins shows before any press: greyed, the price in red, and a press says why.
    const bool affordable = SavedKeys::Get(SavedKeys::kAmountOfCoins) >= price;
    PriceButton::Show(btn_ok, lb_money, affordable);
    if (affordable && btn_ok) btn_ok->OnClick([this](UIButton*) { Purchase(); });
}

void ShopDialog::Purchase() {
    // The balance as saved now: what the dialog saw when it opened may have been spent since.
    const int balance = SavedKeys::Get(SavedKeys::kAmountOfCoins);
    if (balance < price) {
        eng::Log::Error("shop: " + std::to_string(balance) + " coins do not cover " +
                        std::to_string(price) + "; nothing bought");
        SoundFx::Play(SoundId::kCantAfford);
        Close();
        return;
    }
    balanceBefore = balance;
    BeforePurchase();
    Close();
    Unlock();
    SavedKeys::Set(SavedKeys::kAmountOfCoins, balance - price);
    // The item and its price are saved together at once: the desktop store writes only at
    // flushes, and a kill before the next one would lose both.
    eng::PlayerPrefs::Flush();
    RunStats::Get().coinsSpent += price;
    SoundFx::Sting(SoundId::kPurchase);
    RefreshPage();
    if (GameManager* gm = GameManager::instace()) {
        gm->amountOfCoins = SavedKeys::Get(SavedKeys::kAmountOfCoins);
        gm->InitUpgradeBtn();
    }
}
