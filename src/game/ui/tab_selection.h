#pragma once
// A row of tabs that shows which one is chosen: the chosen tab stands at full size inside a
// gold ring, the others sit a little lower, smaller and dimmer, and the bar under the row takes
// the chosen tab's picture. The choice is read from the tabs' pages (the first active one), so
// whatever opens a page (a click, a guide, the scene's first frame) shows on the row too.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {
class Image;
}

class TabSelection : public eng::Component {
    ORB_COMPONENT(TabSelection)
  public:
    void Fields(eng::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;

    /// The chosen tab's index in `tabs`; -1 while no page is open.
    int selected() const { return selected_; }

    std::vector<eng::GameObject*> tabs;   // in the row's order
    std::vector<eng::GameObject*> pages;  // each tab's page, in the same order
    std::vector<std::string> barSprites;  // the bar's picture for each tab
    eng::Image* bar = nullptr;
    eng::GameObject* ring = nullptr;  // drawn around the chosen tab

    static constexpr float kRestScale = 0.9f;  // the tabs not chosen
    static constexpr float kRestDrop = 6;      // canvas units lower
    static constexpr float kRestShade = 0.8f;  // of their colours

  private:
    int ActivePage() const;
    void Show(int index);

    std::vector<eng::Vec2> places_;  // each tab's place as the scene lays it out
    int selected_ = -1;
};
