#pragma once
// The two skill tabs of the home screen's upgrade panel: the charges owned, the video button
// that earns one charge of the selected skill, its two-minute cooldown per skill (cover and
// countdown) and the host's answer. A part of the GameManager.
#include <cstdint>
#include <string>

namespace eng {
class FieldVisitor;
class GameObject;
class Text;
}  // namespace eng
class GameManager;
class TimerText;
class UIButton;

class SkillTabs {
  public:
    explicit SkillTabs(GameManager& owner) : owner_(owner) {}
    SkillTabs(const SkillTabs&) = delete;
    SkillTabs& operator=(const SkillTabs&) = delete;

    void Fields(eng::FieldVisitor& v);

    /// The two skill tabs.
    void OnClickScattering();
    void OnClickFrozen();
    /// The skill video button: a rewarded video for one charge of the selected skill.
    void OnClickWatchVideoForPropos();
    /// Shows or hides the video cooldown of the selected skill.
    void InitBtnDes();
    /// Shows or hides the video button (an upgrade tab hides it).
    void ShowVideoButton(bool on);
    /// The host's answer to a video for the skill of tab type.
    void OnSkillVideo(int type, const std::string& payload);
    /// The seconds the video of skill tab type (4 or 5) still rests: 0 when ready.
    static int VideoCooldownLeft(int type);
    /// Seconds a skill's video button rests after a video.
    static constexpr int kVideoCooldownSeconds = 120;

    /// Video cooldown countdown.
    TimerText* timerText = nullptr;
    /// The skill video button; its child "img_cover" is the cooldown cover.
    UIButton* upGradeProPosBtn = nullptr;
    /// Charges owned, on the two skill tabs.
    eng::Text* lb_ScatteringCount = nullptr;
    eng::Text* lb_FrozenCount = nullptr;

  private:
    /// The skill tabs' common part.
    void SelectSkillTab(int type, uint8_t r, uint8_t g, uint8_t b);
    /// The charges owned, on the skill tabs.
    void ShowSkillCounts();
    /// The video cooldown cover of the video button.
    eng::GameObject* CooldownCover() const;

    GameManager& owner_;
};
