#pragma once
// A coin dropped by the smallest ball: it falls and bounces, is collected (and saved at once)
// when it touches the cannon, absorbs bullets, and blinks away five seconds after it lands.
#include <cstdint>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/scene/component.h"
#include "game/arena/active_list.h"
#include "game/core/message_names.h"

namespace eng {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

class GetMoney : public eng::Component {
    ORB_COMPONENT(GetMoney)
    ORB_MESSAGES(GetMoney, {Message::kDestroySelf, &GetMoney::DestroySelf})
  public:
    /// Coins added by collecting this coin; fixed on its first frame.
    int32_t powerCoins = 0;
    /// The coin's own renderer, faded by the blink.
    eng::SpriteRenderer* spriteRenderer = nullptr;

    /// Seconds from a floor contact to the blink.
    static constexpr float kVanishDelay = 5.0f;
    /// Each of the blink's four fades.
    static constexpr float kBlinkStep = 0.3f;
    /// With fewer flashes the blink only dims to this opacity instead of vanishing.
    static constexpr float kSoftBlinkLow = 0.45f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

    /// The blink (out, in, out, in) and then back to the pool. A second call while the coin is
    /// blinking changes nothing.
    void DestroySelf();
    bool blinking() const { return blinking_; }

    /// The coins in play (the autoplay bot reads them).
    static const std::vector<GetMoney*>& Active() { return active_.items(); }

  private:
    void SetAlpha(float alpha);
    void Collect();

    eng::Rigidbody2D* body_ = nullptr;
    bool blinking_ = false;
    double blinkStart_ = 0;
    int activeSlot_ = -1;
    ORB_RESET_BY("World: each coin leaves it when destroyed");
    static inline ActiveList<GetMoney> active_;
};
