#pragma once
// An invisible widget that only catches touches: it draws nothing but the pointer hits it like
// any visible one.
#include "engine/ui/graphic.h"

class UIBlank : public eng::Graphic {
    ORB_COMPONENT(UIBlank)
  public:
    void Populate(eng::UiDrawContext&, const eng::RectTransform&) override {}
};
