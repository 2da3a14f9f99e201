#pragma once
// The game manager of a game scene. This holds what the arena shares with it: the running sort
// order, the level's score and the working coin balance. The home screen, start, game over and
// revive join it with the session's screens.
#include <cstdint>

#include "engine/scene/component.h"

class GameManager : public eng::Component {
    ORB_COMPONENT(GameManager)
public:
    /// The game manager whose first frame ran last.
    static GameManager* instace() { return instace_; }

    /// Running sort order; each new ball raises it by 10.
    int32_t layer = 10;
    /// Life points destroyed in the current level, never past its target.
    int32_t score = 0;
    /// Working copy of the saved coin balance.
    int32_t amountOfCoins = 0;
    /// Game time after which the coin panel's "addMoney" goes off.
    float time = 0;

    void Fields(eng::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline GameManager* instace_ = nullptr;
};
