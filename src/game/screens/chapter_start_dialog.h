#pragma once
// The title card of a level while the cash-reward programme is on: "LEVEL" and the number over
// the arena (the mask stays clear), for 1.5 s of game time or until a tap. The cannon is held
// and no ball comes while it shows; closing it lets the level's first ball in.
//
// The arena intro comes first on the arena's first frame: the first time with the programme on
// it shows the help page (and "bs_help_show"), whose closing opens the card.
#include <string>

#include "engine/scene/routine.h"
#include "game/ui/dialog.h"

namespace eng {
class Text;
}

class ChapterStartDialog : public Dialog {
    ORB_VIEW(ChapterStartDialog)
  public:
    std::string Path() const override { return "UI/ChapterStartDialog"; }
    bool NeedUpdate() const override { return true; }
    void Init() override;
    void OnShow() override;
    bool WaitsOnGameTime() const override { return true; }
    void Update() override;
    void OnClose() override;
    void OnDestroy() override {}

    /// The spawner's hook on the arena's first frame (spawning is held already).
    static void ArenaIntro();

    /// How long the card shows without a tap, in seconds of game time.
    static constexpr float kShowSeconds = 1.5f;
    /// The widest the title may be: the card's width less the stars beside it.
    static constexpr float kTitleWidth = 548.0f;

    eng::Text* lb_level = nullptr;

  private:
    /// Closes the card once: the tap and the wait both end here.
    void CloseOnce();
    eng::RoutineHandle wait_;
    int titleSize_ = 0;  // the template's size of the title, for short level numbers
};
