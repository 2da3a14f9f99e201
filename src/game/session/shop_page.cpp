/*
 * Runs a list of shop items in which an item's key is its child index under Content. Showing the
 * page writes the balances and then sets each item from its saved state, which also decides what a
 * tap does: wear the item, or read its price and hand it to the purchase dialog. Saved states, the
 * dialog and the place where a worn item appears are left to the derived page's virtual methods.
 * Init has to run first, since it finds the labels and the list the other methods work on.
 */
#include "game/session/shop_page.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bridge/game_to_platform.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/storage/saved_keys.h"
#include "game/ui/ui_button.h"

void ShopPage::Init() {
    if (auto* close = Find<UIButton>("btn_close")) {
        close->OnClick([this](UIButton*) { Close(); });
    }
    // The way to the home screen's older panel of the same kind, when the template has one.
    if (eng::GameObject* more = gameObject()->Find("btn_more")) {
        if (auto* button = more->GetComponent<UIButton>()) {
            button->OnClick([this](UIButton*) {
                Close();
                OpenPanel();
            });
        }
    }
    lb_luckyCard = Find<eng::Text>("img_luckyCardbg/lb_luckyCard");
    lb_coins = Find<eng::Text>("img_coins/lb_coins");
    Content = Find("ScrollView/Viewport/Content");
}

// The count ends at the saved balance, so the price must already be taken from it when this is
// called: with 1500 coins and a price of 300, balanceBefore is 1500 and the label counts down to
// 1200.
void ShopPage::ShowPurchase(int key, int balanceBefore) {
    if (lb_coins) {
        // A count still running from an earlier purchase would write to the same label.
        if (count_) count_->Kill(false);
        // Shared by the getter and the setter, and kept alive by them after this method returns.
        auto shown = std::make_shared<float>(static_cast<float>(balanceBefore));
        eng::Text* coins = lb_coins;
        count_ = eng::Tweens::Value(
            [shown] { return *shown; },
            [shown, coins](float v) {
                *shown = v;
                coins->SetText(GameManager::CoinText(static_cast<int32_t>(std::lround(v))));
            },
            static_cast<float>(SavedKeys::Get(SavedKeys::kAmountOfCoins)), kCountSeconds, coins);
        count_->SetEase(eng::Ease::OutQuad).SetUpdate(true);
        // Puts the old balance on the label at once, as a refresh may already have written the new
        // one there.
        coins->SetText(GameManager::CoinText(balanceBefore));
    }
    // A key outside the list skips only the glow; the count above runs all the same.
    if (!Content || key < 0 || static_cast<size_t>(key) >= Content->childCount()) return;
    eng::GameObject* item = Content->GetChild(static_cast<size_t>(key));
    eng::GameObject* burst = eng::World::Get().CreateObject("burst", item);
    auto* rect = burst->AddComponent<eng::RectTransform>();
    if (auto* itemRect = item->GetComponent<eng::RectTransform>()) {
        // A square on the longer side covers the whole item: 200 by 120 gives a side of 200, which
        // the scales below grow from 100 to 280.
        const float side = std::max(itemRect->sizeDelta.x, itemRect->sizeDelta.y);
        rect->sizeDelta = {side, side};
    }
    auto* glow = burst->AddComponent<eng::Image>();
    // The glow lies over the item and must not catch its taps.
    glow->raycastTarget = false;
    glow->SetSprite("UI/glow");
    burst->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    eng::Tweens::Scale(burst, 1.4f, kBurstSeconds)->SetEase(eng::Ease::OutQuad).SetUpdate(true);
    // Fade and growth last equally long, so the object is destroyed when nothing of it shows any
    // more.
    eng::Tweens::Fade(glow, 0.0f, kBurstSeconds)
        ->SetEase(eng::Ease::InQuad)
        .SetUpdate(true)
        .OnComplete([burst] { eng::World::Get().Destroy(burst); });
}

void ShopPage::OnShow() {
    // An unfinished count would overwrite the balance written below with its own steps.
    if (count_) count_->Kill(false);
    count_.reset();
    if (lb_luckyCard) {
        eng::GameObject* group = lb_luckyCard->gameObject()->parent();
        const bool open = GameModel::Instance().IsOpenLuckyDogSystem();
        if (group) group->SetActive(open);
        if (open) lb_luckyCard->SetText(GameToPlatform::GetCreditsCash());
    }
    // One coin format everywhere: the home's ("1.2k" from 1000 on).
    if (lb_coins)
        lb_coins->SetText(GameManager::CoinText(SavedKeys::Get(SavedKeys::kAmountOfCoins)));
    UpdateItem();
}

// Goes through the whole list because wearing one item changes two: the new one gains the outline
// and the old one loses it.
void ShopPage::UpdateItem() {
    if (!Content) return;
    for (size_t i = 0; i < Content->childCount(); ++i) SetBackGroundState(static_cast<int>(i));
}

void ShopPage::SetBackGroundState(int key) {
    if (!Content || key < 0 || static_cast<size_t>(key) >= Content->childCount()) return;
    eng::GameObject* item = Content->GetChild(static_cast<size_t>(key));
    auto* button = item->GetComponent<UIButton>();
    auto show = [item](const char* child, bool on) {
        if (eng::GameObject* go = item->Find(child)) go->SetActive(on);
    };
    const int state = State(key);
    // Any other state leaves the item exactly as it was, its click included.
    if (state != 0 && state != 1) return;
    const bool unlocked = state == 1;
    const bool worn = unlocked && key == Worn();
    if (button) {
        // The click handlers learn which item was tapped from this key alone.
        button->SetKey(key);
        if (worn) {
            button->OnClick(nullptr);
        } else if (unlocked) {
            button->OnClick([this](UIButton* b) { WearBackGroud(b); });
        } else {
            button->OnClick([this](UIButton* b) { UnLockBackGround(b); });
        }
    }
    show("img_outline", worn);
    show("img_right", unlocked);
    show("img_coins", !unlocked);
    show("lb_money", !unlocked);
    // A price the coins cannot pay reads red before any press.
    if (!unlocked) {
        if (eng::GameObject* price = item->Find("lb_money")) {
            if (auto* text = price->GetComponent<eng::Text>()) {
                // A price equal to the balance counts as affordable, the same rule the purchase
                // dialog applies.
                const bool affordable = ItemPrice(key) <= SavedKeys::Get(SavedKeys::kAmountOfCoins);
                text->color = affordable ? eng::Color::White() : eng::Color{1, 0, 0, 1};
            }
        }
    }
}

void ShopPage::WearBackGroud(UIButton* go) {
    if (!go) return;
    eng::Log::Info("go.name:" + go->gameObject()->name());
    // The choice is stored before UpdateItem, which draws the outline from Worn().
    SetWorn(go->Key);
    eng::PlayerPrefs::Flush();  // as a purchase: saved at once
    UpdateItem();
    ShowWorn();
}

// The whole label must be a number that fits an int: "300" gives 300, while "1.2k" stops after the
// 1 and is refused, as are an empty or missing label and "-5". A key outside the list also gives
// -1, but without a log line.
int ShopPage::ItemPrice(int key) const {
    if (!Content || key < 0 || static_cast<size_t>(key) >= Content->childCount()) return -1;
    auto* money = Find<eng::Text>(Content->GetChild(static_cast<size_t>(key)), "lb_money");
    const std::string text = money ? money->text() : std::string();
    int price = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    if (error != std::errc() || end != text.data() + text.size() || price < 0) {
        eng::Log::Error("shop item " + std::to_string(key) + ": the price \"" + text +
                        "\" is not a whole number of coins; it is not sold");
        return -1;
    }
    return price;
}

void ShopPage::UnLockBackGround(UIButton* go) {
    if (!go) return;
    // A price that cannot be read never becomes a free item.
    const int price = ItemPrice(go->Key);
    if (price >= 0) OpenDialog(go->Key, price);
}
