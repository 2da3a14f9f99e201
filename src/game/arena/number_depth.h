#pragma once
// Keeps the balls' numbers honest where balls pile up: a number that a ball drawn in front of
// its own covers in part fades back, so a fragment of it never reads together with the whole
// number beside it ("7" and "543" as "7543"); it comes back once it is clear. Only while the
// numbers are drawn (a renderer exists), or when asked to (tests, the overlap check).
#include <cstdint>
#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/world.h"

class Enemies;
class BallFeel;

class NumberDepth : public eng::WorldSystem {
  public:
    /// Opacity of a number partly under a ball in front, and the seconds of the fade either way.
    static constexpr float kBehindAlpha = 0.3f;
    static constexpr float kFadeSeconds = 0.1f;

    static NumberDepth& Instance();
    /// Runs the fades even with nothing drawn (tests, the overlap check).
    static void SetAlwaysOn(bool on) { alwaysOn_ = on; }

    void AfterUpdate() override;
    /// Whether the ball's number is partly under a ball drawn after it (worked out now).
    static bool Covered(const Enemies& ball);

  private:
    struct Item {
        Enemies* ball;
        BallFeel* feel;
        int order;
        uint64_t sequence;
        eng::Vec2 at, half;  // the ball's centre and its number's half size (world units)
        float radius, left, right;
        bool covered;
    };
    /// The items of the balls in play, sorted by their left edge; the covered ones marked.
    void Mark();
    std::vector<Item> items_;
    static inline bool alwaysOn_ = false;
};
