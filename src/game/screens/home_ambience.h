#pragma once
// The home screen's life: the worn background's own decorations twinkle (the night's stars, the
// sea's glints, the forest's fireflies), a few decorative balls drift, and PLAY gently pulses.
// Only the worn background's decorations show, and they follow it when the shop changes it.
// With reduced flashes everything stands still at its resting place.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {
class GameObject;
class Graphic;
class RectTransform;
}  // namespace eng

class HomeAmbience : public eng::Component {
    ORB_COMPONENT(HomeAmbience)
  public:
    /// The button that pulses (PLAY).
    eng::GameObject* play = nullptr;
    /// One group per background index; the children of the worn one's group twinkle, the
    /// others are hidden. A background with no group (or an empty one) shows none.
    std::vector<eng::GameObject*> decorations;
    /// The drifting balls.
    std::vector<eng::GameObject*> balls;
    /// PLAY grows by this share at the top of a pulse, once a period (seconds).
    float pulse = 0.04f;
    float pulsePeriod = 1.6f;
    /// Seconds of one twinkle (each star a little faster or slower than this).
    float twinklePeriod = 2.4f;
    /// How far a ball drifts from its place each way (canvas units), and the seconds of one
    /// slow bob up and down.
    eng::Vec2 drift{7, 12};
    float driftPeriod = 5.0f;

    void Fields(eng::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// The background whose decorations show (-1 before the first frame).
    int shownBackground() const { return shown_; }

  private:
    struct Twinkle {
        eng::GameObject* go;
        eng::Graphic* graphic;
        float alpha, period, phase;
    };
    struct Ball {
        eng::RectTransform* rect;
        eng::Vec2 rest;
        float phase;
    };
    /// Shows the decorations of background `index` alone.
    void ShowDecorations(int index);
    /// Puts everything at its resting place (reduced flashes, or the screen going).
    void Rest();
    void Move(float t);

    std::vector<Twinkle> twinkles_;
    std::vector<Ball> balls_;
    int shown_ = -1;
    float clock_ = 0;
    bool resting_ = true;
};
