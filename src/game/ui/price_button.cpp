#include "game/ui/price_button.h"

#include "engine/ui/text.h"
#include "game/audio/sound_fx.h"
#include "game/config/sound_ids.h"
#include "game/ui/price_shake.h"
#include "game/ui/ui_button.h"

namespace PriceButton {

void Show(UIButton* button, eng::Text* price, bool affordable) {
    if (button) {
        if (affordable) {
            button->SetEnabled();
            button->onRefused = nullptr;
        } else {
            button->SetDisabled(kNotEnoughCoins, false, true);
            button->onRefused = [price](UIButton*) {
                SoundFx::Play(SoundId::kCantAfford);
                if (price) PriceShake::Shake(price->gameObject());
            };
        }
    }
    if (!price) return;
    // The grey covers the whole button; the price keeps its own colour to say why.
    price->SetMaterial(nullptr);
    price->color = affordable ? eng::Color::White() : eng::Color{1, 0, 0, 1};
}

}  // namespace PriceButton
