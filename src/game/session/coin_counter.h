#pragma once
// The coin counter's number: it counts to the balance instead of jumping, up as coins land and
// down after a purchase, and writes its label only when the number shown changes.
#include <cstdint>

namespace eng {
class Text;
}

class CoinCounter {
  public:
    /// How long a count from one balance to the next takes.
    static constexpr float kCountSeconds = 0.6f;

    /// Shows target on label at now (unscaled seconds): at once on the first call or a new
    /// label, else counting from the number shown to target, easing out.
    void Show(eng::Text* label, int32_t target, double now);
    /// The number on the label.
    int32_t shown() const { return shown_; }

  private:
    const eng::Text* label_ = nullptr;
    bool known_ = false;
    int32_t from_ = 0, to_ = 0, shown_ = 0;
    double start_ = 0;
};
