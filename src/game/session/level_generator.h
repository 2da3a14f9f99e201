#pragma once
// The level generator of the arena. This holds the level numbers the balls read: the upper bound
// of a new ball's life and the level's target, worked out from the level when it is created.
#include <cstdint>
#include <string>

#include "engine/core/process_state.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "game/session/shown_number.h"

namespace eng {
class Animator;
class Image;
class Text;
}  // namespace eng
class UIButton;

class LevelGenerator : public eng::Component {
    ORB_COMPONENT(LevelGenerator)
  public:
    /// The level generator of the running arena, set on its first frame.
    static LevelGenerator* instance() { return instance_; }

    /// Upper bound (inclusive) of a newly handed-out ball's life.
    int32_t harderStatusBalls = 0;
    /// The current level number.
    int32_t initialLevel = 0;
    /// Life points to destroy to pass the level.
    int32_t harderStatusLevel = 0;

    // The progress display and the pass (set in the scene).
    /// Progress bar of the in-run header; filled to the level fraction.
    eng::Image* DoneSlider = nullptr;
    /// Header labels: "LEVEL " + level on the left, the next level on the right.
    eng::Text* level_left = nullptr;
    eng::Text* level_right = nullptr;
    /// Numbers of the level-status strip: this level and the next.
    eng::Text* level_left_ = nullptr;
    eng::Text* level_right_ = nullptr;
    /// "Level " + level + " completed!".
    eng::Text* levelCompletedText = nullptr;
    /// The destroyed life of the level.
    eng::Text* scoreLevelDone = nullptr;
    /// Fill of the level-status strip; same fraction as DoneSlider.
    eng::Image* content = nullptr;
    /// Level-complete panel with the animation parameter "appear".
    eng::Animator* levelComplete = nullptr;
    /// The arena-clearing object.
    eng::GameObject* destroyAllBalls = nullptr;
    /// Cash icon of the header, shown only with the cash-reward programme on.
    eng::GameObject* img_moneyIcon = nullptr;
    /// The level-status strip; the level-pass and defeat dialogs hide it while open.
    eng::GameObject* level_status = nullptr;
    // The skills (set in the scene).
    /// Invisible touch area behind the skill buttons; shown while either button is.
    eng::GameObject* uiblank = nullptr;
    /// Freeze area: balls that meet it stop and show their ice. Release area: the reverse.
    eng::GameObject* freeze = nullptr;
    eng::GameObject* unFreeze = nullptr;
    /// Snow over the arena while the balls are frozen.
    eng::GameObject* snow_effect = nullptr;
    /// Charge counts; each text's parent is its skill's button group.
    eng::Text* lb_ScatteringProps = nullptr;
    eng::Text* lb_FrozenProps = nullptr;
    /// The two skill buttons (their clicks run Props1 and Props2).
    UIButton* btn_ScatteringProps = nullptr;
    UIButton* btn_FrozenProps = nullptr;

    /// The pass of the current level has been handled (the pass actions run once per level).
    bool isSuccess = false;

    void Fields(eng::FieldVisitor& v) override;
    void Update() override;

    /// Refreshes the progress display against the target hLevel and runs the pass actions
    /// when the bar is full.
    void BarStatus(int32_t hLevel);
    /// Leaves the passed level and starts the next one.
    void NextLevel();
    /// Raises the level by one, works out its numbers, shows and saves them.
    void CreateLevel();
    /// The level fraction of score against the target hLevel (0 for a target below 1).
    static float Fraction(int32_t score, int32_t hLevel);
    /// "57% completed": the fraction in whole percent, halves to even.
    static std::string PercentText(float fraction);

    /// Shows the skill buttons that have charges, with their counts.
    void InitProps();
    /// Spends a scattering charge: 15 s more of extra angled shots.
    void Props1();
    /// Spends a frozen charge: 15 s more of balls held where they are.
    void Props2();
    /// Seconds one charge buys.
    static constexpr int kSkillSeconds = 15;
    /// The scattering countdown: one second off every second until none is left.
    static eng::Routine waitForSeconds();
    /// The frozen countdown; when it runs out in the arena, generator lifts the freeze.
    static eng::Routine waitForSeconds2(eng::ObjectHandle generator);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The target of level L: L^a + b·L + c rounded half to even, with the game model's a, b, c.
    /// A/B values that give less than 1 (or no number) fall back to the default curve.
    static int32_t LevelTarget(int32_t level);
    /// The same with the given coefficients, unguarded (may be 0 or less).
    static int64_t RawLevelTarget(int32_t level, float a, float b, float c);
    /// The top ball life of level L: L·L × 0.125 + 2·L rounded half to even.
    static int32_t BallLifeBound(int32_t level);
    /// The three "bs_skill" events of a level start (the upgrade counters). Sent by the level
    /// start itself, or with the cash-reward programme on by the chapter-start dialog, and by
    /// whatever stands in when that dialog cannot open.
    static void SendSkillEvents();

  private:
    /// The skill fields of the scene (level_generator_skills.cpp).
    void SkillFields(eng::FieldVisitor& v);
    /// The skill set-up of the first frame: buttons, counts and a freeze still running.
    void StartSkills();
    /// Snow, freeze area on, release area off (or the reverse).
    void SetFrozenLook(bool frozen);
    ORB_RESET_BY("the world's reset destroys its owner, which clears it");
    static inline LevelGenerator* instance_ = nullptr;
    ShownNumber shownPercent_, shownLevel_, shownScore_;
};
