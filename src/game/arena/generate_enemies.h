#pragma once
// The spawner: whenever no ball is alive it takes a ball of a random large kind from the pool,
// puts it at the left or right entry point at a random height and slides it two units inwards
// at one unit a second before physics takes it over.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/process_state.h"
#include "engine/scene/component.h"

namespace eng {
struct Sprite;
}

class GenerateEnemies : public eng::Component {
    ORB_COMPONENT(GenerateEnemies)
  public:
    /// The spawner of the running arena, set on its first frame.
    static GenerateEnemies* instance() { return instance_; }

    /// x of the entry points; set in the scene.
    float leftPosSide = -3;
    float rightPosSide = 3;
    /// The ball being slid in (the last one spawned).
    eng::Transform* clone = nullptr;
    /// Entry x of the last spawned ball.
    float whichSide = 0;
    /// x at which the slide of the last spawned ball ends.
    float newPosition = 0;
    /// The slide of the last spawned ball has ended.
    bool stopTranslate = false;
    /// A ball is spawned while numberAliveBalls is at most n.
    int32_t n = 0;
    /// Count of live balls.
    int32_t numberAliveBalls = 0;
    /// Picture of the last spawned ball; split balls reuse it.
    std::shared_ptr<eng::Sprite> sprite;

    /// Lowest and highest entry height.
    static constexpr float kLowestEntry = 1.102f;
    static constexpr float kHighestEntry = 4.323f;
    /// How far a new ball slides in.
    static constexpr float kSlide = 2;

    /// Starts the arena intro (the help and chapter-start dialogs) while the cash-reward
    /// programme is on; set by the screens. The intro releases the first ball.
    ORB_KEPT_ACROSS_RESETS("a link set once at start-up by the screens");
    static inline void (*startArenaIntro)() = nullptr;

    /// Hands out a ball of kind k (1 to 3) at a place with picture i (0 to 3, -1 draws one): its
    /// scale, its
    /// picture (kept as sprite), its sort order, and one more in the count.
    eng::GameObject* HandOut(int k, eng::Vec3 at, int picture);

    void Fields(eng::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    /// The first ball waits for the player's first press (the first level's lesson).
    bool waitingForPress() const { return waitingForPress_; }

  private:
    void GenerateEnemy(float left, float right);
    bool waitingForPress_ = false;
    ORB_RESET_BY("the world's reset destroys its owner, which clears it");
    static inline GenerateEnemies* instance_ = nullptr;
};
