#pragma once
// A text that shows a number of seconds as a clock and counts it down (or up) once a second of
// game time, calling back one second after a countdown showed 0.
#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace eng {
class Text;
}

class TimerText : public eng::Component {
    ORB_COMPONENT(TimerText)
  public:
    bool countUp = false;
    int timeValue = 0;
    bool showHour = true;
    bool showMinute = true;
    bool showSecond = true;
    std::function<void()> onCountDownComplete;
    bool isRunning = false;
    bool showHMS = false;

    void Fields(eng::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Takes seconds unless it is within 3 s of the value shown; negative shows 0.
    void SetTime(int seconds);
    void AddTime(int seconds);
    void Run();
    void Stop();
    void setCountDownComplete(std::function<void()> action) {
        onCountDownComplete = std::move(action);
    }
    void setShowHMS(bool flag) { showHMS = flag; }

    /// The text shown for a number of seconds with these switches.
    static std::string Format(int seconds, bool showHour, bool showMinute, bool showSecond,
                              bool showHMS);
    void UpdateText();

  private:
    eng::Routine Count(bool afterWait);
    eng::RoutineHandle routine_;
    bool hasRoutine_ = false;
};
