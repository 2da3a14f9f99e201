#pragma once
// A short message in a panel sized to its text, shown for two seconds and then shrunk away. It
// lives on the toast canvas, is never the current view and never takes the back key; a new
// message replaces the one showing and restarts the two seconds. It keeps clear of the panel of
// the dialog that is open.
#include <string>

#include "engine/scene/math.h"
#include "engine/tween/tween.h"
#include "game/ui/base_view.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

class Toast : public BaseView {
    ORB_VIEW(Toast)
  public:
    static constexpr float kShowSeconds = 2;
    static constexpr float kShrinkSeconds = 0.1f;
    /// Padding added to the text's height.
    static constexpr float kPadding = 40;
    /// Room between the toast and an open dialog's panel.
    static constexpr float kGap = 24;

    std::string Path() const override { return "UI/Toast"; }
    EViewType ViewType() const override { return EViewType::Toast; }

    /// Shows the message of key (message table); an empty key shows nothing.
    void Open(const std::string& key);
    using BaseView::Open;
    /// Shows a literal text.
    void OpenMsg(const std::string& msg);

    void Init() override;
    void OnShow() override;
    void UpdateData(int) override {}
    void OnClose() override {}
    void OnDestroy() override {}
    void OnSceneObjectLost() override;

    eng::RectTransform* Content = nullptr;
    eng::Text* lb_message = nullptr;
    std::string m_message;
    eng::Tween::Ptr tweener;

  private:
    /// Moves the toast off the open dialog's panel (above or below it), back to its place when
    /// no dialog is open.
    void PlaceClearOfDialog();
    eng::Vec2 rest_{};
    bool restKnown_ = false;
};
