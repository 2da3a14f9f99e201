/*
 * Sends one back press to the top view or, with none open, to the callback stored under the
 * scene's name. Callbacks arrive during static initialisation, as BackPanel's does. BackButton is
 * the search BaseView::OnBack uses to find what to click.
 */
#include "game/ui/back_key.h"

#include <map>
#include <vector>

#include "engine/core/process_state.h"
#include "game/ui/base_view.h"
#include "game/ui/ui_button.h"

namespace BackKey {

namespace {
std::map<std::string, SceneBack, std::less<>>& SceneBacks() {
    ORB_KEPT_ACROSS_RESETS("what the back key does on each scene, set once at start-up");
    // Built on first use, so registrations from other files' static initialisers work in whatever
    // order those run.
    static std::map<std::string, SceneBack, std::less<>> backs;
    return backs;
}
}  // namespace

bool RegisterSceneBack(const std::string& scene, SceneBack back) {
    SceneBacks()[scene] = std::move(back);
    return true;
}

UIButton* BackButton(const IView* view) {
    const auto* base = dynamic_cast<const BaseView*>(view);
    if (!base || !base->loaded() || !base->gameObject()->activeInHierarchy()) return nullptr;
    std::vector<UIButton*> buttons;
    base->gameObject()->GetComponentsInChildren(buttons);
    for (UIButton* b : buttons) {
        if (b->back && b->gameObject()->activeInHierarchy() && b->IsInteractable()) return b;
    }
    return nullptr;
}

bool Deliver(IView* top, const std::string& scene) {
    if (top) {
        // A dialog on its way out takes the press and does nothing more with it (Dialog::Back).
        top->Back();
        // Counts as taken even when the view has no back button.
        return true;
    }
    auto it = SceneBacks().find(scene);
    return it != SceneBacks().end() && it->second && it->second();
}

}  // namespace BackKey
