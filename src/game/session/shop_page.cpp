#include "game/session/shop_page.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "game/bridge/game_to_platform.h"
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

void ShopPage::OnShow() {
    if (lb_luckyCard) {
        eng::GameObject* group = lb_luckyCard->gameObject()->parent();
        const bool open = GameModel::Instance().IsOpenLuckyDogSystem();
        if (group) group->SetActive(open);
        if (open) lb_luckyCard->SetText(GameToPlatform::GetCreditsCash());
    }
    if (lb_coins) lb_coins->SetText(std::to_string(SavedKeys::Get(SavedKeys::kAmountOfCoins)));
    UpdateItem();
}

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
    if (state != 0 && state != 1) return;
    const bool unlocked = state == 1;
    const bool worn = unlocked && key == Worn();
    if (button) {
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
}

void ShopPage::WearBackGroud(UIButton* go) {
    if (!go) return;
    eng::Log::Info("go.name:" + go->gameObject()->name());
    SetWorn(go->Key);
    eng::PlayerPrefs::Flush();  // as a purchase: saved at once
    UpdateItem();
    ShowWorn();
}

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
