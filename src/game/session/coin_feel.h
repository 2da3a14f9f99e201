#pragma once
// How a coin pickup shows on the HUD, apart from the rules: a coin flies from where it was
// caught to the coin counter on a curve, the counter bumps as it lands, and a gold "+N" rises
// from the counter and fades. Lives on a HUD object stretched over its canvas, above the counter.
#include <array>

#include "engine/core/process_state.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {
class Animator;
class RectTransform;
class Text;
}  // namespace eng

class CoinFeel : public eng::Component {
    ORB_COMPONENT(CoinFeel)
  public:
    static constexpr float kFlightSeconds = 0.45f;
    static constexpr float kRiseSeconds = 0.8f;
    /// How long the counter's bump lasts once a coin lands.
    static constexpr float kBumpSeconds = 0.25f;
    static constexpr int kFlights = 8;
    static constexpr int kPops = 4;

    /// The coin icon the coins fly to, and the counter that bumps.
    eng::RectTransform* target = nullptr;
    eng::Animator* counter = nullptr;

    void Fields(eng::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// A coin of amount was caught at world; false when no HUD shows pickups (the caller bumps
    /// the counter itself).
    static bool Collected(eng::Vec3 world, int amount);
    static CoinFeel* instance() { return instance_; }
    /// Coins in the air and "+N" texts showing (tests).
    int flying() const;
    int rising() const;
    /// The coins still in the air: counted in the balance, not yet on the counter.
    int inAir() const;

  private:
    struct Flight {
        eng::GameObject* coin = nullptr;
        eng::RectTransform* rect = nullptr;
        eng::Vec2 from{}, bend{};
        float t = -1;  // seconds flown; negative when unused
        int amount = 0;
    };
    struct Pop {
        eng::GameObject* object = nullptr;
        eng::RectTransform* rect = nullptr;
        eng::Text* text = nullptr;
        float t = -1;
    };

    void Launch(eng::Vec3 world, int amount);
    void Land(const Flight& flight);
    /// The target's centre in this object's local canvas units.
    eng::Vec2 TargetPoint() const;

    ORB_RESET_BY("the world's reset destroys its owner, which clears it");
    static inline CoinFeel* instance_ = nullptr;
    eng::RectTransform* rect_ = nullptr;
    std::array<Flight, kFlights> flights_{};
    std::array<Pop, kPops> pops_{};
    int nextPop_ = 0;
    float bumpLeft_ = 0;
};
