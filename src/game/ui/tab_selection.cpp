/*
 * Keeps a row of tabs in step with whichever page is active. Start records where the tabs stand,
 * then LateUpdate compares the active page with selected_ and calls Show only on a change. Show
 * restyles the tabs, ring and bar, working from the recorded places.
 */
#include "game/ui/tab_selection.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

ORB_REGISTER_COMPONENT(TabSelection);

void TabSelection::Fields(eng::FieldVisitor& v) {
    v.Refs("tabs", tabs);
    v.Refs("pages", pages);
    v.Field("barSprites", barSprites);
    v.Ref("bar", bar);
    v.Ref("ring", ring);
}

void TabSelection::Start() {
    places_.clear();
    for (eng::GameObject* tab : tabs) {
        auto* rect = tab ? tab->GetComponent<eng::RectTransform>() : nullptr;
        // A missing tab still gets an entry, so that places_ and tabs share their indices.
        places_.push_back(rect ? rect->anchoredPosition : eng::Vec2{});
    }
    selected_ = -1;
    Show(ActivePage());
}

void TabSelection::LateUpdate() {
    if (const int page = ActivePage(); page != selected_) Show(page);
}

int TabSelection::ActivePage() const {
    for (size_t i = 0; i < pages.size() && i < tabs.size(); ++i) {
        if (pages[i] && pages[i]->activeSelf()) return static_cast<int>(i);
    }
    return -1;
}

void TabSelection::Show(int index) {
    selected_ = index;
    for (size_t i = 0; i < tabs.size() && i < places_.size(); ++i) {
        eng::GameObject* tab = tabs[i];
        if (!tab) continue;
        const bool chosen = static_cast<int>(i) == index;
        const float scale = chosen ? 1.0f : kRestScale;
        tab->transform().SetLocalScale({scale, scale, 1});
        if (auto* rect = tab->GetComponent<eng::RectTransform>()) {
            // Counted from the recorded place, not the current one, so repeated calls don't add
            // up: a tab laid out at y 100 rests at 94 each time.
            rect->anchoredPosition = {places_[i].x, places_[i].y - (chosen ? 0 : kRestDrop)};
        }
        if (auto* face = tab->GetComponent<eng::Image>()) {
            const float shade = chosen ? 1.0f : kRestShade;
            face->color = {shade, shade, shade, face->color.a};
        }
    }
    // With no page open the index is -1, which hides the ring and leaves every tab in its resting
    // look.
    const bool shown = index >= 0 && static_cast<size_t>(index) < tabs.size() && tabs[index];
    if (ring) {
        ring->SetActive(shown);
        auto* rect = ring->GetComponent<eng::RectTransform>();
        if (shown && rect) rect->anchoredPosition = places_[static_cast<size_t>(index)];
    }
    // With no page open, or no picture named for the tab, the bar keeps the one it has.
    if (bar && index >= 0 && static_cast<size_t>(index) < barSprites.size() &&
        !barSprites[static_cast<size_t>(index)].empty()) {
        bar->SetSprite(barSprites[static_cast<size_t>(index)]);
    }
}
