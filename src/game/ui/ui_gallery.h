#pragma once
// Drives the UI gallery scene: opens the sample page, pops the sample dialog over it, shows a
// toast and runs the page's timer, on a fixed schedule so screenshots are repeatable.
#include "engine/scene/component.h"

class UiGallery : public eng::Component {
    ORB_COMPONENT(UiGallery)
  public:
    /// Seconds after the start when the dialog opens and when the toast shows.
    float dialogAt = 0.5f;
    float toastAt = 1.0f;

    void Fields(eng::FieldVisitor& v) override;
    void Start() override;

  private:
    eng::Routine Run();
};
