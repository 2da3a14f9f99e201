#pragma once
// A dialog that asks one question with a yes button ("Panel/btn_ok") and a no button
// ("Panel/btn_no"); the rating prompt and the feedback question are two.
#include "game/ui/dialog.h"

class YesNoDialog : public Dialog {
  public:
    /// Binds the two buttons.
    void Init() override;
    void OnClose() override {}
    void OnDestroy() override {}
    virtual void OnClickOk() = 0;
    virtual void OnClickNo() = 0;
};
