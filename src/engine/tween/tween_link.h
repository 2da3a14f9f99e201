#pragma once
// An empty component given to an object that has none, so tweens of it can die with it.
#include "engine/scene/component.h"

namespace eng {

class TweenLink : public Component {
    ORB_COMPONENT(TweenLink)
};

}  // namespace eng
