#pragma once
// Keeps its scene object alive across scene loads.
#include "engine/scene/component.h"

class DontDestroyBehaviour : public eng::Component {
    ORB_COMPONENT(DontDestroyBehaviour)
  public:
    void Awake() override;
};
