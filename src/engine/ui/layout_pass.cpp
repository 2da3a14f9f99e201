/*
 * Collects the active fitters and groups with their depth in the object tree, sorts each list and
 * lays them out. Fitters run first because a group places its children by the sizes they have at
 * that moment. The lists are static to keep their storage, and their pointers are valid only for
 * the pass that filled them.
 */
#include "engine/ui/layout_pass.h"

#include <algorithm>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/scene/game_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"

namespace eng {

namespace {

// Counts parents, so a root object has depth 0, as does null.
int Depth(const GameObject* go) {
    int depth = 0;
    for (const GameObject* g = go ? go->parent() : nullptr; g; g = g->parent()) ++depth;
    return depth;
}

template <class T>
struct Ordered {
    std::vector<std::pair<int, T*>> items;
    void Fill(const std::vector<T*>& all) {
        items.clear();
        for (T* c : all) {
            if (c->isActiveAndEnabled()) items.push_back({Depth(c->gameObject()), c});
        }
    }
};

}  // namespace

void LayoutPass::Run() {
    ORB_KEPT_ACROSS_RESETS("a scratch list, refilled at every pass");
    static Ordered<ContentSizeFitter> fitters;
    ORB_KEPT_ACROSS_RESETS("a scratch list, refilled at every pass");
    static Ordered<LayoutGroup> groups;
    fitters.Fill(ContentSizeFitter::All());
    groups.Fill(LayoutGroup::All());
    if (fitters.items.empty() && groups.items.empty()) return;
    // Objects at the same depth cannot hold one another, so their order does not matter.
    std::sort(fitters.items.begin(), fitters.items.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::sort(groups.items.begin(), groups.items.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Sorted deepest first: a fitter at depth 3 sets its size before one at depth 1 measures.
    for (auto& [depth, fitter] : fitters.items) fitter->SetLayout();
    for (auto& [depth, group] : groups.items) group->SetLayout();
}

}  // namespace eng
