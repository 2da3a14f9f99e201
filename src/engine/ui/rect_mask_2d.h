#pragma once
// Clips everything below it to its rectangle (scroll view viewports).
#include "engine/scene/component.h"

namespace eng {

class RectMask2D : public Component {
    ORB_COMPONENT(RectMask2D)
};

}  // namespace eng
