#pragma once
// The help page: how to play, on a few pages the player leafs through with the arrows. Its
// "Next" button closes it and runs, once, the action it was opened with. In the arena it holds
// the cannon while it shows, so touches on the page do not move it.
#include <functional>
#include <string>
#include <vector>

#include "game/ui/full_view.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

class HelpView : public FullView {
    ORB_VIEW(HelpView)
  public:
    std::string Path() const override { return "UI/HelpView"; }

    /// Stores the action run when the page closes (none when empty), then opens it.
    void Open(std::function<void()> afterClose);
    using FullView::Open;

    void Init() override;
    void OnShow() override;
    void UpdateData(int) override {}
    void OnClose() override;
    void OnDestroy() override {}

    /// Shows page index (clamped to the pages there are).
    void ShowPage(int index);
    int page() const { return page_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

    std::function<void()> afterClose;

  private:
    std::vector<eng::GameObject*> pages_;
    std::vector<eng::Image*> dots_;
    eng::GameObject* prev_ = nullptr;
    eng::GameObject* next_ = nullptr;
    int page_ = 0;
};

/// Switches the cannon's control (the Player component of the object "Player") when the
/// arena is the active scene; does nothing elsewhere.
void SetCannonControl(bool on);
