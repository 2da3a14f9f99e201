#pragma once
// The older skin panel of the home screen: four skins (the backgrounds 0 to 3) in a paged list,
// the last three behind lock covers that open once the player has lost 5, 25 and 100 games, as
// their tasks say. An open skin is worn with a tap and is owned in the background shop too; a
// new one is announced. The centred skin's picture, task and progress show below the list; an
// info panel slides in on request.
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
    /// Defeats that open skins 1, 2 and 3.
    static constexpr int kNeeded[3] = {5, 25, 100};
    /// The progress line of a task that cannot be done on the desktop ("Install ...").
    static constexpr const char* kNotAvailable = "Not available here";

  private:
    /// The skin cards under content, each a button that wears its skin once it is open.
    void BindItems();
    /// Wears skin s (background s) if it is open.
    void Wear(int skin);
    /// Marks the worn skin's card.
    void ShowWorn();
    int shownSkin_ = -1;
    int shownWorn_ = -2;
};
