/*
 * Lists panels in the order they were enabled and, on a back press, clicks the close button of the
 * latest one that is out. A static initialiser registers CloseOne for the "menu" scene, and
 * BackKey::Deliver calls it only when no view is open. Panels leave the list when disabled or
 * destroyed.
 */
#include "game/ui/back_panel.h"

#include <algorithm>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/animator.h"
#include "game/core/anim_params.h"
#include "game/ui/back_key.h"
#include "game/ui/ui_button.h"

ORB_REGISTER_COMPONENT(BackPanel);

namespace {
std::vector<BackPanel*>& Live() {
    ORB_RESET_BY("World: each panel leaves it when destroyed");
    static std::vector<BackPanel*> panels;
    return panels;
}
// On the home screen a back press that no view took closes a panel that is out.
[[maybe_unused]] const bool kHomeBack = BackKey::RegisterSceneBack("menu", BackPanel::CloseOne);
}  // namespace

void BackPanel::Fields(eng::FieldVisitor& v) {
    v.Ref("closeButton", closeButton);
}

void BackPanel::OnEnable() {
    Live().push_back(this);
}

void BackPanel::OnDisable() {
    std::erase(Live(), this);
}

void BackPanel::OnDestroy() {
    std::erase(Live(), this);
}

bool BackPanel::out() const {
    const auto* animator = gameObject()->GetComponent<eng::Animator>();
    return animator && animator->GetBool(AnimParam::kAppear);
}

bool BackPanel::CloseOne() {
    const auto& live = Live();
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        BackPanel* panel = *it;
        if (!panel->out()) continue;
        auto* button = panel->closeButton ? panel->closeButton->GetComponent<UIButton>() : nullptr;
        // A panel without a usable button is passed over: with A, B and C enabled in that order
        // and all out, if C has no button and B's is not interactable, A is closed.
        if (!button || !button->IsInteractable()) continue;
        button->Click();
        return true;
    }
    return false;
}
