/*
 * Decides which button spends the bot's coins, videos and skill charges, and leaves the tapping to
 * the caller. On the home screen HomeButton tries upgrades first and videos after them; a purchase
 * usually takes two calls, one to open the right tab and one to press its button. Flags for the
 * visit keep a press that had no effect from being repeated, and NewVisit clears them. ArenaButton
 * works apart from this, on arena time and the number of live balls, and books a charge as spent
 * as soon as it names the button.
 */
#include "game/devtools/autoplay_spending.h"

#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "game/arena/enemies.h"
#include "game/arena/player.h"
#include "game/bridge/platform_to_game.h"
#include "game/devtools/autoplay_bot.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/session/level_generator.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/ui_button.h"

namespace {

constexpr const char* kTabs = "Canvas/downMenuBar/Tabs/";

eng::GameObject* Tab(const char* name) {
    return eng::World::Get().Find(std::string(kTabs) + name);
}

bool Shown(eng::GameObject* object) {
    return object && object->activeInHierarchy();
}

// Ties an upgrade's type, as compared with the open tab's curType, to its price, cap and tab. The
// price is a reference to the saved key, so each lookup reads the current value.
struct Choice {
    int type;
    const SavedKeys::IntKey& price;
    const char* capKey;
    const char* tab;
};

// Fire power first when prices tie: it shortens every level.
const Choice kChoices[] = {{2, SavedKeys::kPPower, "pPower", "tab_firePower"},
                           {1, SavedKeys::kPSpeed, "pSpeed", "tab_fireRate"},
                           {3, SavedKeys::kPCoins, "pCoins", "tab_coinValue"}};

// The cheapest upgrade that is not capped and that the coins can (or cannot) pay; nullptr: none.
const Choice* Cheapest(bool affordable, int coins) {
    const Choice* best = nullptr;
    int bestPrice = 0;
    for (const Choice& c : kChoices) {
        const int price = SavedKeys::Get(c.price);
        // The flag picks the side of the coin limit. With 100 coins and prices 80, 80 and 120,
        // true gives the first entry, as ties keep the earlier one, and false gives the third.
        if ((price <= coins) != affordable || PlayerPrefsMgr::Instance().GetPropertyIsMAX(c.capKey))
            continue;
        if (!best || price < bestPrice) {
            best = &c;
            bestPrice = price;
        }
    }
    return best;
}

}  // namespace

AutoplaySpending& AutoplaySpending::Instance() {
    static AutoplaySpending purse;
    return purse;
}

// Starts again as at start-up.
const bool AutoplaySpending::kResetRegistered =
    eng::RegisterReset(eng::ResetStage::Observers, "AutoplaySpending", [] {
        AutoplaySpending& purse = Instance();
        // This also turns enabled off; AutoplayScreens::Start turns it on again.
        purse = AutoplaySpending();
    });

void AutoplaySpending::NewVisit() {
    // Means no press yet. An amount left from the last visit could equal the present coins and end
    // the upgrades before the first press.
    coinsAtPress_ = -1;
    upgradesDone_ = false;
    triedVideo_[0] = triedVideo_[1] = false;
}

bool AutoplaySpending::Busy() {
    PlatformToGame* receiver = PlatformToGame::Instance();
    return receiver && receiver->IsWaiting(ENotice::WatchVideo);
}

eng::GameObject* AutoplaySpending::HomeButton() {
    // The helpers below use the game manager without checking it, so this test must come before
    // them.
    if (!enabled || eng::World::Get().sceneName() != "menu" || !GameManager::instace())
        return nullptr;
    if (eng::GameObject* button = UpgradeButton()) return button;
    return VideoButton();
}

eng::GameObject* AutoplaySpending::UpgradeButton() {
    if (upgradesDone_) return nullptr;
    GameManager* gm = GameManager::instace();
    const Choice* best = Cheapest(true, gm->amountOfCoins);
    if (!best) {
        // Takes its turn only when nothing can be paid for. Once it has nothing more to offer, the
        // upgrades are closed for this visit and the videos follow.
        if (eng::GameObject* refused = UnaffordableButton()) return refused;
        upgradesDone_ = true;
        return nullptr;
    }
    // The upgrade button acts for the open tab, so the tab comes first. Coins are not noted here,
    // since opening a tab buys nothing.
    if (gm->upgrades.curType != best->type) return Tab(best->tab);
    // A press that bought nothing (coins unchanged) is not repeated this visit.
    if (coinsAtPress_ == gm->amountOfCoins) {
        upgradesDone_ = true;
        return nullptr;
    }
    // Noted before the press so the next call can compare. From 500 coins, a purchase at 100
    // leaves 400 and the buying goes on; still 500 means the press failed.
    coinsAtPress_ = gm->amountOfCoins;
    return gm->upgrades.upGradeBtn ? gm->upgrades.upGradeBtn->gameObject() : nullptr;
}

eng::GameObject* AutoplaySpending::UnaffordableButton() {
    // NewVisit leaves this flag alone, so the try is not repeated on later visits.
    if (triedUnaffordable_) return nullptr;
    GameManager* gm = GameManager::instace();
    const Choice* pick = Cheapest(false, gm->amountOfCoins);
    if (!pick) return nullptr;
    if (gm->upgrades.curType != pick->type) return Tab(pick->tab);
    // Set only when the button itself is named; the call that opens the tab does not use up the
    // try.
    triedUnaffordable_ = true;
    return gm->upgrades.upGradeBtn ? gm->upgrades.upGradeBtn->gameObject() : nullptr;
}

eng::GameObject* AutoplaySpending::VideoButton() {
    GameManager* gm = GameManager::instace();
    const struct {
        int type;
        const char* tab;
    } skills[] = {{5, "tab_frozen"}, {4, "tab_scattering"}};
    for (int i = 0; i < 2; ++i) {
        // A skill that is cooling down is skipped without being marked as tried, so it can still
        // be picked later in the same visit.
        if (triedVideo_[i] || SkillTabs::VideoCooldownLeft(skills[i].type) > 0) continue;
        if (gm->upgrades.curType != skills[i].type) return Tab(skills[i].tab);
        triedVideo_[i] = true;  // one try a visit: a failed video is not chased
        return gm->skills.upGradeProPosBtn ? gm->skills.upGradeProPosBtn->gameObject() : nullptr;
    }
    return nullptr;
}

eng::GameObject* AutoplaySpending::ArenaButton() {
    if (!enabled) return nullptr;
    LevelGenerator* level = LevelGenerator::instance();
    Player* player = Player::instance();
    if (!level || !player || !player->isActiveAndEnabled()) return nullptr;
    // A lapse is meant to end in a defeat: no skill gets in its way.
    if (AutoplayBot::Instance().lapsing() || eng::Time::time() < nextSpend_) return nullptr;
    // Only balls that report themselves alive count towards the limits, not the whole active list.
    int alive = 0;
    for (Enemies* ball : Enemies::Active()) {
        if (ball->alive()) ++alive;
    }
    const double now = eng::Time::time();
    // Six or more balls release a charge at once, three to five only from holdUntil_ on, and fewer
    // than three never. As holdUntil_ starts at 0, the first charge needs no such wait.
    if (alive < kCrowded && (alive < kBusy || now < holdUntil_)) return nullptr;
    const GameModel& model = GameModel::Instance();
    // While either value is above zero, neither skill is offered.
    if (model.FrozenProps_t() > 0 || model.ScatteringProps_t() > 0) return nullptr;
    eng::GameObject* buttons[2] = {nullptr, nullptr};
    if (level->btn_FrozenProps && Shown(level->btn_FrozenProps->gameObject()))
        buttons[0] = level->btn_FrozenProps->gameObject();
    if (level->btn_ScatteringProps && Shown(level->btn_ScatteringProps->gameObject()))
        buttons[1] = level->btn_ScatteringProps->gameObject();
    // The skill spent less often so far, so that both are used; frozen on a tie.
    int skill = -1;
    // The counts matter only when both buttons show; a single visible button is taken whatever
    // they say.
    if (buttons[0] && (!buttons[1] || spent_[0] <= spent_[1]))
        skill = 0;
    else if (buttons[1])
        skill = 1;
    if (skill < 0) return nullptr;
    // Booked when the button is named, not when the tap lands. A charge named at 100 seconds
    // blocks the next until 105, and a field of three to five balls until 120.
    ++spent_[skill];
    nextSpend_ = now + kSpendEvery;
    holdUntil_ = now + kHoldAtMost;
    return buttons[skill];
}
