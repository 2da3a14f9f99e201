// The back key against every view class the game registers: each closes as its own close button
// would, with the same host calls, unless it is a decision the player must answer, which keeps
// the key from closing it. A new view class without a close button marked "back" fails here
// until it is listed as a decision.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/back_key.h"
#include "game/ui/base_view.h"
#include "game/ui/dialog.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"
#include "screens_fixture.h"

namespace {

/// Views the back key leaves open, and why.
const std::map<std::string, std::string> kDecisions = {
    {"ChapterStartDialog", "the level's title card, which goes by itself"},
    {"DieDialog", "a defeat: continue or give up"},
    {"NatualRewardDialog", "a level passed: take the reward"},
    {"RewardDialog", "a reward: take it"},
    {"Toast", "a message over the views, never the view the key goes to"},
    {"WaitingView", "waiting for the host's answer"},
    {"GalleryPage", "the UI gallery's sample page (a development aid)"},
};

class BackKeyViewsTest : public ScreenTest {
  protected:
    static bool OnScreen(const BaseView* view) {
        return view->loaded() && view->gameObject()->activeInHierarchy();
    }
    /// Opens the view and lets it settle: a close button may show only after the host's close
    /// delay (the lucky spin's give-up).
    static void OpenAndSettle(BaseView* view) {
        view->Open();
        const float delay = UIMgr::Instance() ? UIMgr::Instance()->dealayTime : 0;
        Seconds(0.8f + delay);
    }
    /// The host calls a press made, method and arguments in order.
    std::vector<std::pair<std::string, HostArgs>> CallsOf(void (*press)(BaseView*),
                                                          BaseView* view) {
        host->ClearCalls();
        press(view);
        Seconds(0.8f);
        std::vector<std::pair<std::string, HostArgs>> calls;
        for (const auto& call : host->calls()) calls.emplace_back(call.method, call.args);
        return calls;
    }
};

}  // namespace

TEST_F(BackKeyViewsTest, EveryViewClosesAsItsCloseButtonWouldOrIsADecisionThatKeepsTheKey) {
    const std::vector<std::string> names = UIMgr::ViewTypeNames();
    for (const auto& [decision, why] : kDecisions) {
        EXPECT_NE(std::find(names.begin(), names.end(), decision), names.end())
            << decision << " is listed but no longer a view";
    }
    size_t closed = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Load("menu");
        Frames(2);
        auto* view = dynamic_cast<BaseView*>(UIMgr::GetView(name));
        ASSERT_NE(view, nullptr);
        if (kDecisions.count(name)) {
            // Some decisions go by themselves (the title card): looked at soon after opening.
            view->Open();
            Seconds(0.3f);
            ASSERT_TRUE(OnScreen(view));
            EXPECT_EQ(BackKey::BackButton(view), nullptr) << "a decision with a close button";
            if (name == "Toast") continue;
            Back();
            Frames(2);
            EXPECT_TRUE(OnScreen(view)) << "the back key closed a decision";
            if (const auto* dialog = dynamic_cast<const Dialog*>(view)) {
                EXPECT_FALSE(dialog->closing()) << "the back key closes a decision";
            }
            continue;
        }
        OpenAndSettle(view);
        ASSERT_TRUE(OnScreen(view));
        if (!BackKey::BackButton(view)) {
            ADD_FAILURE() << "no button marked \"back\": give it one, or list it as a decision";
            continue;
        }
        const auto byKey = CallsOf([](BaseView*) { Back(); }, view);
        EXPECT_FALSE(OnScreen(view)) << "the back key left it open";
        OpenAndSettle(view);
        ASSERT_TRUE(OnScreen(view));
        const auto byButton = CallsOf([](BaseView* v) { BackKey::BackButton(v)->Click(); }, view);
        EXPECT_FALSE(OnScreen(view));
        EXPECT_EQ(byKey, byButton) << "the key and the close button report differently";
        ++closed;
    }
    EXPECT_EQ(closed, names.size() - kDecisions.size());
}
