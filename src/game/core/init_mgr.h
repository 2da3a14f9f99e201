#pragma once
// The start-up component of the first scene: fixes the frame rate and moves on to "Loading".
#include "engine/scene/component.h"

class InitMgr : public eng::Component {
    ORB_COMPONENT(InitMgr)
  public:
    void Awake() override;
    void Start() override;
};
