#pragma once
// The older skin panel of the home screen: four skins in a paged list, the last three behind
// lock covers that open once the player has lost more than 5, 25 and 100 games. The centred
// skin's picture, task and progress show below the list; an info panel slides in on request.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace eng

class SkinsShop : public eng::Component {
    ORB_COMPONENT(SkinsShop)
    ORB_MESSAGES(SkinsShop, {"Info", &SkinsShop::Info},
                 {"CloseInfoPannel", &SkinsShop::CloseInfoPannel})
  public:
    std::vector<eng::GameObject*> lookedSkins;
    eng::RectTransform* content = nullptr;
    eng::Text* taskForUnllookSkin = nullptr;
    eng::Text* numberOfPlayedGames = nullptr;
    eng::Text* unlookedSkinsText = nullptr;
    eng::Image* skinInfo = nullptr;
    eng::Animator* infoPannel = nullptr;
    int unlookedSkinsNumber = 0;
    int numberOfPlayGames = 0;
    /// Sprite paths, one per skin.
    std::vector<std::string> spriteSkins;

    void Fields(eng::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void Info();
    void CloseInfoPannel();

    /// The texts of a skin needing `needed` games: the task and the progress.
    void ShowSkin(int skin, int needed);
    /// The skin centred at content x and the games it needs; false outside every window.
    static bool CentredSkin(float x, int& skin, int& needed);

  private:
    int shownSkin_ = -1;
};
