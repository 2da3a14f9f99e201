#pragma once
// The skill guide of a first home screen: a dark mask over the home, and pulses on the upgrade
// button, its price and the scattering tab's icon (then on the skill video button once a skill
// tab is chosen) until the player buys, fetches a video or releases the inert upgrade button.
// A part of the GameManager.
#include <memory>

namespace eng {
class FieldVisitor;
class GameObject;
class Image;
class Tween;
}  // namespace eng
class GameManager;

class SkillGuide {
  public:
    explicit SkillGuide(GameManager& owner) : owner_(owner) {}
    SkillGuide(const SkillGuide&) = delete;
    SkillGuide& operator=(const SkillGuide&) = delete;

    void Fields(eng::FieldVisitor& v);
    /// Shows the mask and starts the three pulses; the guide is then marked as seen.
    void Start();
    /// Whether the mask shows.
    bool Shown() const;
    /// When shown: stops the pulses (the video button's too when asked), hides the mask and puts
    /// the buttons back to their size.
    void EndIfShown(bool withVideoPulse);
    /// The inert upgrade button was released: when shown, its three pulses stop and the mask goes.
    void EndOnUpgradeButton();
    /// A skill tab was chosen while shown: the video button pulses from its own size.
    void PulseVideoButton();
    /// A pulse: to 1.15 times the size and back, for ever.
    static std::shared_ptr<eng::Tween> Pulse(eng::GameObject* target);

    /// The mask and the icon it pulses.
    eng::GameObject* mask = nullptr;
    eng::Image* iconimg = nullptr;
    /// The pulses: upgrade button, its price, the icon; the video button.
    std::shared_ptr<eng::Tween> tweener1, tweener2, tweener3, tweener4;

  private:
    GameManager& owner_;
};
