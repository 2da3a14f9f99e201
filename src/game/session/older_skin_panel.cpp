/*
 * Opens skins by the number of games played, lets the player wear an open one, and shows the task
 * of whichever skin is centred in the list. Start counts the met tasks once, hides their locks and
 * binds the list items, whose taps go to Wear. Update then keeps the count, the worn mark and the
 * centred skin's details current. Skins share their numbers with the backgrounds in
 * PlayerPrefsMgr, while lock i covers skin i + 1, because skin 0 has no lock.
 */
#include "game/session/older_skin_panel.h"

#include "engine/prefs/player_prefs.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/anim_params.h"
#include "game/session/game_manager.h"
#include "game/session/panel_scroll.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/toast.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"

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
    // Counted anew from the games played on each start, beginning at 1 for skin 0; the saved count
    // serves only for the comparison below.
    unlookedSkinsNumber = 1;
    numberOfPlayGames = SavedKeys::Get(SavedKeys::kNumberOfPlayedGames);
    // Must be read before the new count overwrites it, or no newly opened skin could be noticed.
    const int before = SavedKeys::Get(SavedKeys::kUnlookedSkins);
    PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
    // A task met ("Play 5 games" at 5) opens its skin.
    for (size_t i = 0; i < std::size(kNeeded); ++i) {
        // Stopping at the first unmet task relies on kNeeded being in rising order.
        if (numberOfPlayGames < kNeeded[i]) break;
        ++unlookedSkinsNumber;
        if (i < lookedSkins.size() && lookedSkins[i]) lookedSkins[i]->SetActive(false);
        // The skin is background i + 1: owned in the background shop as well.
        const int background = static_cast<int>(i) + 1;
        // Written only when the state differs, so a background already owned is not saved again at
        // every start.
        if (prefs.GetBackGroundState(background) != EBackGroundState::UnLocked)
            prefs.SetBackGroundState(background, EBackGroundState::UnLocked);
    }
    SavedKeys::Set(SavedKeys::kUnlookedSkins, unlookedSkinsNumber);
    eng::PlayerPrefs::Flush();
    BindItems();
    // A skin opened since the panel last counted: say so on the home screen.
    if (before > 0 && unlookedSkinsNumber > before) {
        // One message covers any number of skins opened together. A saved count of 0 gives none,
        // and neither does the next start, when both counts are equal.
        if (UIMgr::Instance()) UIMgr::GetView<Toast>()->OpenMsg("New skin unlocked!");
    }
}

void SkinsShop::BindItems() {
    if (!content) return;
    eng::GameObject* list = content->gameObject();
    for (size_t i = 0; i < list->childCount() && i < 4; ++i) {
        if (auto* button = list->GetChild(i)->GetComponent<UIButton>()) {
            // The item's place in the list is its skin number, so the order of the children must
            // match the order of the skins.
            button->OnClick([this, i](UIButton*) { Wear(static_cast<int>(i)); });
        }
    }
}

void SkinsShop::Wear(int skin) {
    // Skin 0 is open from the start; the others once their lock is gone.
    if (skin > 0) {
        // Skin 3 looks at lock 2. An absent lock entry refuses the skin just as a visible lock
        // does.
        const auto lock = static_cast<size_t>(skin - 1);
        if (lock >= lookedSkins.size() || !lookedSkins[lock] || lookedSkins[lock]->activeSelf())
            return;
    }
    PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
    // Start marks backgrounds from 1 up, so this is where skin 0 gets its owned state.
    prefs.SetBackGroundState(skin, EBackGroundState::UnLocked);
    prefs.SetCurBackGround(skin);
    eng::PlayerPrefs::Flush();
    // Lets a present game manager take up the new background at once.
    if (GameManager* gm = GameManager::instace()) gm->SetBackGround();
    ShowWorn();
}

void SkinsShop::ShowWorn() {
    const int worn = PlayerPrefsMgr::Instance().CurBackGround();
    // Noted before the content check; otherwise Update would see a difference and call this every
    // frame on a panel without a list.
    shownWorn_ = worn;
    if (!content) return;
    eng::GameObject* list = content->gameObject();
    for (size_t i = 0; i < list->childCount(); ++i) {
        if (eng::GameObject* mark = list->GetChild(i)->Find("img_worn"))
            mark->SetActive(static_cast<int>(i) == worn);
    }
}

// The list moves towards lower x as later skins reach the centre: 0.7 gives skin 1 with 5 games,
// -1.0 gives skin 2 with 25. Between windows, as at 1.5, or exactly on an edge such as 0.6, it
// returns false and leaves skin and needed untouched.
bool SkinsShop::CentredSkin(float x, int& skin, int& needed) {
    struct Window {
        float lo, hi;
        int needed;
    };
    // Open at both ends; the last has no lower end.
    const Window windows[4] = {
        {2.3f, 2.7f, 0}, {0.6f, 0.8f, 5}, {-1.1f, -0.75f, 25}, {-1e30f, -2.5f, 100}};
    for (int i = 0; i < 4; ++i) {
        if (x > windows[i].lo && x < windows[i].hi) {
            skin = i;
            needed = windows[i].needed;
            return true;
        }
    }
    return false;
}

// The picture is set only when the skin changes, while both texts are written on each call.
void SkinsShop::ShowSkin(int skin, int needed) {
    if (skinInfo && skin >= 0 && static_cast<size_t>(skin) < spriteSkins.size() &&
        skin != shownSkin_) {
        skinInfo->SetSprite(spriteSkins[static_cast<size_t>(skin)]);
    }
    shownSkin_ = skin;
    if (taskForUnllookSkin) {
        taskForUnllookSkin->SetText(needed <= 0 ? std::string("Install Zorvane")
                                                : "Play " + std::to_string(needed) + " games");
    }
    // The count is the one read in Start and is not capped at the target: 7 games towards 25 read
    // "7 / 25", and 120 towards 100 read "120 / 100".
    if (numberOfPlayedGames) {
        // A task of no games is done elsewhere (an install): nothing to count towards here.
        numberOfPlayedGames->SetText(needed <= 0 ? std::string(kNotAvailable)
                                                 : std::to_string(numberOfPlayGames) + " / " +
                                                       std::to_string(needed));
    }
}

void SkinsShop::Update() {
    if (unlookedSkinsText) unlookedSkinsText->SetText(std::to_string(unlookedSkinsNumber) + "/4");
    // The background shop may have changed the worn background since.
    if (PlayerPrefsMgr::Instance().CurBackGround() != shownWorn_) ShowWorn();
    // Only a list on screen needs to know which skin is centred.
    if (!content || !content->gameObject()->activeInHierarchy()) return;
    int skin = 0, needed = 0;
    // While the list is between two skins, the details of the last centred one stay up.
    if (CentredSkin(PanelScroll::WorldX(content), skin, needed)) ShowSkin(skin, needed);
}

// Info and CloseInfoPannel only flip one animator parameter, so pressing either twice changes
// nothing more.
void SkinsShop::Info() {
    if (infoPannel) infoPannel->SetBool(AnimParam::kAppear, true);
}

void SkinsShop::CloseInfoPannel() {
    if (infoPannel) infoPannel->SetBool(AnimParam::kAppear, false);
}
