#pragma once
// The home screen's wiring: its first frame (level, cash widgets, background, the skill guide on
// a first visit), the home buttons and the views they open, the drop-down's sound and vibration
// switches, the slide-in panels and the click sound. A part of the GameManager.
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Animator;
class AudioClip;
class FieldVisitor;
class GameObject;
class Image;
class Text;
}  // namespace eng
class GameManager;

class HomeScreen {
  public:
    explicit HomeScreen(GameManager& owner) : owner_(owner) {}
    HomeScreen(const HomeScreen&) = delete;
    HomeScreen& operator=(const HomeScreen&) = delete;

    void Fields(eng::FieldVisitor& v);
    /// On creation: loads the click sound.
    void Initialize();
    /// The home side of the first frame (also the arena's banner).
    void FirstFrame();
    /// Loads the worn background onto the background quad.
    void SetBackGround();
    /// The cash balance from the host, on the home screen.
    void UpdateLuckyCard();
    /// The drop-down's sound and vibration icons follow the saved switches.
    void ShowSwitches();

    // Home buttons (bound in the scene).
    void OnClickSetting();
    void OnClickHelp();
    void OnClickBackGroud();
    void OnClickCanond();
    void OnClickCashOut();
    void OnClickLuckyCard();
    void Settings();
    void Sound();
    void Vibration();
    void SkinShopAppear();
    void SkinShopDisappear();
    void CannonsShopAppear();
    void CannonsShopDisappear();
    void CLick();

    /// Home widgets of the cash-reward programme.
    std::vector<eng::GameObject*> gameObjectArray;
    /// Icons of the panel switches and their pictures (sprite paths).
    eng::Image* sound = nullptr;
    eng::Image* vibration = nullptr;
    std::string soundOn, soundOff, vibrationOn, vibrationOff;
    /// Slide-in panels with the animation parameter "appear".
    eng::Animator* skinShop = nullptr;
    eng::Animator* cannonsShop = nullptr;
    eng::Animator* settingsPannel = nullptr;
    /// Cash balance and the home level label.
    eng::Text* m_luckyMpney = nullptr;
    eng::Text* levelNumber = nullptr;
    /// Click sound, played on the game manager's sound source.
    std::shared_ptr<eng::AudioClip> click;

  private:
    GameManager& owner_;
    std::string clickPath_;
};
