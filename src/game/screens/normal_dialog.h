#pragma once
// The message dialog: a title and a text with an OK button (and a close button that does the
// same), with a network icon for connection problems. An empty title or text keeps the
// template's own.
#include <functional>
#include <string>

#include "engine/scene/math.h"
#include "game/ui/dialog.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
}  // namespace eng

class NormalDialog : public Dialog {
    ORB_VIEW(NormalDialog)
  public:
    std::string Path() const override { return "UI/NormalDialog"; }

    /// Where the text sits when the network icon is hidden.
    static constexpr eng::Vec2 kPlainTextPos{2.7f, 60};

    /// Stores the message and opens the dialog; callBack runs after OK (none when empty).
    void Open(std::function<void()> callBack, const std::string& des, const std::string& title,
              bool isConnection);
    using Dialog::Open;

    void Init() override;
    void OnShow() override;
    void OnClose() override {}
    void OnDestroy() override {}
    /// OK (and close): closes the dialog, then runs the callback.
    void OnClickOk();

    std::function<void()> callBack;
    std::string title, des;
    eng::Text* lb_title = nullptr;
    eng::Text* lb_des = nullptr;
    bool isConnection = false;
    eng::GameObject* img_wifi = nullptr;
    eng::Vec2 InitPos{};

  private:
    eng::RectTransform* desRect_ = nullptr;
};
