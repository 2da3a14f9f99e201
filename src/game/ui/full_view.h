#pragma once
// A full-screen page. Showing one tells the host whether the page wants its banner advert.
#include "game/ui/base_view.h"

class FullView : public BaseView {
  public:
    EViewType ViewType() const override { return EViewType::FullView; }
    void Show() override;
    virtual bool IsHome() const { return false; }
};
