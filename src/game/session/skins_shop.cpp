/*
 * Works out how many skins are open from the number of games played, and shows the details of the
 * skin at the centre of the list. Start does the counting once, removes the covers and saves the
 * result. Update then turns the list's world position into a skin through CentredSkin and passes
 * it to ShowSkin.
 */
#include "game/session/skins_shop.h"

#include "engine/prefs/player_prefs.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/session/panel_scroll.h"
#include "game/storage/saved_keys.h"

ORB_REGISTER_COMPONENT(SkinsShop);

void SkinsShop::Fields(eng::FieldVisitor& v) {
    v.Refs("lookedSkins", lookedSkins);
    v.Ref("content", content);
    v.Ref("taskForUnllookSkin", taskForUnllookSkin);
    v.Ref("numberOfPlayedGames", numberOfPlayedGames);
    v.Ref("unlookedSkinsText", unlookedSkinsText);
    v.Ref("skinInfo", skinInfo);
    v.Ref("infoPannel", infoPannel);
    v.Field("spriteSkins", spriteSkins);
}

void SkinsShop::Start() {
    unlookedSkinsNumber = 1;
    numberOfPlayGames = SavedKeys::Get(SavedKeys::kNumberOfPlayedGames);
    const int thresholds[3] = {5, 25, 100};
    for (size_t i = 0; i < 3; ++i) {
        // The limits rise, so the first one not passed ends the count. With 26 games, 5 and 25 are
        // passed and 100 is not: three skins are open and the first two covers are off. Exactly 5
        // games open nothing more than the first skin.
        if (numberOfPlayGames <= thresholds[i]) break;
        ++unlookedSkinsNumber;
        if (i < lookedSkins.size() && lookedSkins[i]) lookedSkins[i]->SetActive(false);
    }
    SavedKeys::Set(SavedKeys::kUnlookedSkins, unlookedSkinsNumber);
    eng::PlayerPrefs::Flush();
}

bool SkinsShop::CentredSkin(float x, int& skin, int& needed) {
    struct Window {
        float lo, hi;
        int needed;
    };
    // Open at both ends; the last has no lower end.
    const Window windows[4] = {
        {2.3f, 2.7f, 0}, {0.6f, 0.8f, 5}, {-1.1f, -0.75f, 25}, {-1e30f, -2.5f, 100}};
    // The windows leave gaps, and in a gap the caller keeps showing the last skin. For example,
    // 0.7 gives skin 1 with 5 games, while 1.5 gives nothing. The 0 that WorldX returns without a
    // camera also falls in a gap.
    for (int i = 0; i < 4; ++i) {
        if (x > windows[i].lo && x < windows[i].hi) {
            skin = i;
            needed = windows[i].needed;
            return true;
        }
    }
    return false;
}

void SkinsShop::ShowSkin(int skin, int needed) {
    if (skinInfo && skin >= 0 && static_cast<size_t>(skin) < spriteSkins.size() &&
        skin != shownSkin_) {
        // Update calls this on every frame while a skin is centred, so the picture is set only
        // when the skin changes.
        skinInfo->SetSprite(spriteSkins[static_cast<size_t>(skin)]);
    }
    shownSkin_ = skin;
    if (taskForUnllookSkin) {
        taskForUnllookSkin->SetText(needed <= 0 ? std::string("Install Zorvane")
                                                : "Play " + std::to_string(needed) + " games");
    }
    if (numberOfPlayedGames) {
        numberOfPlayedGames->SetText(std::to_string(numberOfPlayGames) + " / " +
                                     std::to_string(needed));
    }
}

void SkinsShop::Update() {
    // Written before the visibility test below, so the count is filled in even while the list is
    // hidden.
    if (unlookedSkinsText) unlookedSkinsText->SetText(std::to_string(unlookedSkinsNumber) + "/4");
    // Only a list on screen needs to know which skin is centred.
    if (!content || !content->gameObject()->activeInHierarchy()) return;
    int skin = 0, needed = 0;
    if (CentredSkin(PanelScroll::WorldX(content), skin, needed)) ShowSkin(skin, needed);
}

void SkinsShop::Info() {
    if (infoPannel) infoPannel->SetBool("appear", true);
}

void SkinsShop::CloseInfoPannel() {
    if (infoPannel) infoPannel->SetBool("appear", false);
}
