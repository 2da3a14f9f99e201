/*
 * Shows one page at a time, lights the matching dot and hides the arrow that would lead past an
 * end. Init collects the pages and dots from the template, and ShowPage derives all that is
 * visible from page_. OnShow and OnClose switch the cannon's control off and on as a pair.
 */
#include "game/screens/help_view.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_VIEW(HelpView);

namespace {
const eng::Color kDotOn = eng::Color::FromBytes(91, 195, 255);
const eng::Color kDotOff = eng::Color::FromBytes(210, 216, 235);
}  // namespace

void SetCannonControl(bool on) {
    if (eng::World::Get().sceneName() != "main") return;
    eng::GameObject* player = eng::World::Get().Find("Player");
    if (eng::Component* control = player ? player->GetComponentByName("Player") : nullptr) {
        control->SetEnabled(on);
    }
}

void HelpView::Open(std::function<void()> action) {
    // Stored before the page opens; a new call replaces an action that is still waiting.
    afterClose = std::move(action);
    FullView::Open();
}

void HelpView::Init() {
    if (auto* next = Find<UIButton>("Next")) next->OnClick([this](UIButton*) { Close(); });
    // Emptied first so that a repeated Init does not add the same children twice.
    pages_.clear();
    dots_.clear();
    if (eng::GameObject* pages = gameObject()->Find("Panel/Pages")) {
        for (const auto& child : pages->children()) pages_.push_back(child.get());
    }
    if (eng::GameObject* dots = gameObject()->Find("Panel/Dots")) {
        // Every child gets a slot, even a null one, so that dot and page indexes stay aligned.
        for (const auto& child : dots->children())
            dots_.push_back(child->GetComponent<eng::Image>());
    }
    prev_ = gameObject()->Find("Panel/btn_prev");
    next_ = gameObject()->Find("Panel/btn_next_page");
    if (auto* b = prev_ ? prev_->GetComponent<UIButton>() : nullptr) {
        b->OnClick([this](UIButton*) { ShowPage(page_ - 1); });
    }
    if (auto* b = next_ ? next_->GetComponent<UIButton>() : nullptr) {
        b->OnClick([this](UIButton*) { ShowPage(page_ + 1); });
    }
}

void HelpView::ShowPage(int index) {
    // With no pages the upper bound below would be -1, less than the lower bound 0, which
    // std::clamp does not allow.
    if (pages_.empty()) return;
    // With 3 pages, index 3 becomes 2 and -1 becomes 0.
    page_ = std::clamp(index, 0, pageCount() - 1);
    for (int i = 0; i < pageCount(); ++i) pages_[i]->SetActive(i == page_);
    for (size_t i = 0; i < dots_.size(); ++i) {
        if (dots_[i]) dots_[i]->color = static_cast<int>(i) == page_ ? kDotOn : kDotOff;
    }
    if (prev_) prev_->SetActive(page_ > 0);
    if (next_) next_->SetActive(page_ < pageCount() - 1);
}

void HelpView::OnShow() {
    ShowPage(0);
    SetCannonControl(false);
}

void HelpView::OnClose() {
    // Control comes back before the action runs, so an action that opens the page again can switch
    // it off last.
    SetCannonControl(true);
    if (afterClose) {
        // Cleared before it runs: the action may open the page again with a new one.
        std::function<void()> action = std::move(afterClose);
        afterClose = nullptr;
        action();
    }
}
