#pragma once
// Sits on a view's scene object and tells the view when the object is destroyed, so the view
// never keeps a dead object.
#include "engine/scene/component.h"

class BaseView;

class ViewObjectWatch : public eng::Component {
    ORB_COMPONENT(ViewObjectWatch)
  public:
    BaseView* view = nullptr;
    void OnDestroy() override;
};
