/*
 * Swings a rectangle sideways about its rest place for a fixed time, then puts it back. Shake
 * starts or restarts the clock t_, Update advances it, and a negative t_ means idle.
 */
#include "game/ui/price_shake.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

ORB_REGISTER_COMPONENT(PriceShake);

void PriceShake::Shake(eng::GameObject* price) {
    if (!price) return;
    auto* rect = price->GetComponent<eng::RectTransform>();
    if (!rect) return;
    auto* shake = price->GetComponent<PriceShake>();
    if (!shake) shake = price->AddComponent<PriceShake>();
    // Mid-shake the position is off rest, so taking it then would shift the price for good.
    if (!shake->shaking()) shake->rest_ = rect->anchoredPosition;
    shake->t_ = 0;
}

void PriceShake::Update() {
    if (t_ < 0) return;
    auto* rect = GetComponent<eng::RectTransform>();
    if (!rect) return;
    t_ += eng::Time::unscaledDeltaTime();
    if (t_ >= kSeconds) {
        Stop();
        return;
    }
    // Four swings that die away.
    const float swing = std::sin(t_ / kSeconds * 8.0f * 3.14159265f);
    // At t_ = 0.025 the sine is 1, which puts the price 10 * 0.9375 = 9.375 units right of rest.
    rect->anchoredPosition = {rest_.x + kAmplitude * swing * (1 - t_ / kSeconds), rest_.y};
}

void PriceShake::OnDisable() {
    if (t_ >= 0) Stop();
}

void PriceShake::Stop() {
    t_ = -1;
    if (auto* rect = GetComponent<eng::RectTransform>()) rect->anchoredPosition = rest_;
}
