/*
 * Awake creates the flakes once as child objects, and Update moves them. Positions are kept as
 * shares of the area's size and turned into canvas units each frame, so the snow follows a resized
 * area. Changing the fields after Awake does not alter existing flakes.
 */
#include "game/arena/snow_effect.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

ORB_REGISTER_COMPONENT(SnowEffect);

void SnowEffect::Fields(eng::FieldVisitor& v) {
    v.Field("count", count);
    v.Field("sprite", sprite);
    v.Field("minSize", minSize);
    v.Field("maxSize", maxSize);
    v.Field("minSpeed", minSpeed);
    v.Field("maxSpeed", maxSpeed);
}

// A xorshift step; the state must never be 0, which would stay 0. The top 24 bits over 2^24 fit a
// float exactly, so the result stays below 1.
float SnowEffect::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

void SnowEffect::Awake() {
    eng::World& world = eng::World::Get();
    flakes_.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        eng::GameObject* go = world.CreateObject("flake", gameObject());
        auto* rect = go->AddComponent<eng::RectTransform>();
        auto* image = go->AddComponent<eng::Image>();
        image->SetSprite(sprite);
        image->raycastTarget = false;
        // Nearer (bigger) flakes fall faster and are more opaque.
        const float depth = Next();
        // With the default ranges, a depth of 0.5 gives size 27, alpha 0.7 and speed 105.
        const float size = minSize + (maxSize - minSize) * depth;
        image->color = {1, 1, 1, 0.45f + 0.5f * depth};
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->sizeDelta = {size, size};
        Flake f;
        f.rect = rect;
        f.x = Next();
        f.y = Next();
        f.speed = minSpeed + (maxSpeed - minSpeed) * depth;
        f.sway = 8 + 22 * Next();
        f.phase = 6.2831853f * Next();
        flakes_.push_back(f);
    }
}

void SnowEffect::Update() {
    auto* area = GetComponent<eng::RectTransform>();
    if (!area) return;
    const eng::Vec2 size = area->size();
    // Without a size, the division by height below would fail.
    if (size.x <= 0 || size.y <= 0) return;
    const float dt = eng::Time::deltaTime();
    const auto t = static_cast<float>(eng::Time::time());
    for (Flake& f : flakes_) {
        f.y -= f.speed * dt / size.y;
        if (f.y < -0.05f) {
            // Adding 1.1 keeps the overshoot: -0.06 becomes 1.04, just above the top edge.
            f.y += 1.1f;
            f.x = Next();
        }
        const float sway = f.sway * std::sin(t * 0.9f + f.phase);
        f.rect->anchoredPosition = {f.x * size.x + sway, f.y * size.y};
    }
}
