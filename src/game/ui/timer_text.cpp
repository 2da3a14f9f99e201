/*
 * Shows a number of seconds as a clock and counts it in a coroutine. Run starts Count, which
 * alternates between writing timeValue to the Text, waiting a second and stepping the value.
 * isRunning says a count is active now, while hasRoutine_ remembers across a disable that there is
 * one to resume.
 */
#include "game/ui/timer_text.h"

#include <cstdlib>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/ui/text.h"

ORB_REGISTER_COMPONENT(TimerText);

namespace {

// The sign is put on after padding, so -5 gives "-05".
std::string D2(int v) {
    std::string digits = std::to_string(std::abs(v));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return (v < 0 ? "-" : "") + digits;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ':') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

void TimerText::Fields(eng::FieldVisitor& v) {
    v.Field("countUp", countUp);
    v.Field("timeValue", timeValue);
    v.Field("showHour", showHour);
    v.Field("showMinute", showMinute);
    v.Field("showSecond", showSecond);
    v.Field("showHMS", showHMS);
}

// With all three parts on, days fold into the hours: 90061 seconds give "25:01:01", or
// "25h:01m:01s" with hms. Switch combinations without a clock form show the plain number, so 45
// gives "45", or "45S" with hms.
std::string TimerText::Format(int t, bool h, bool m, bool s, bool hms) {
    // Parts of a duration, each truncated toward zero like the clock of a time span.
    const int days = t / 86400, hours = t % 86400 / 3600, minutes = t % 3600 / 60, secs = t % 60;
    std::string text;
    if (h && m && s) {
        text = D2(days * 24 + hours) + ":" + D2(minutes) + ":" + D2(secs);
    } else if (h && m) {
        text = D2(hours) + ":" + D2(minutes);
    } else if (!h && m && s) {
        text = D2(minutes) + ":" + D2(secs);
    } else {
        text = std::to_string(t);
    }
    if (!hms) return text;
    const auto p = Split(text);
    if (h && m && s && p.size() == 3) return p[0] + "h:" + p[1] + "m:" + p[2] + "s";
    if (h && m && !s && p.size() == 2) return p[0] + "h:" + p[1] + "m";
    if (!h && m && s && p.size() == 2) return p[0] + "m:" + p[1] + "s";
    return text + "S";
}

void TimerText::UpdateText() {
    if (auto* text = GetComponent<eng::Text>())
        text->SetText(Format(timeValue, showHour, showMinute, showSecond, showHMS));
}

void TimerText::SetTime(int seconds) {
    // Small corrections are ignored so a running clock doesn't jump: at 100, a call with 102
    // changes nothing and 103 is taken.
    if (std::abs(timeValue - seconds) < 3) return;
    timeValue = seconds < 0 ? 0 : seconds;
    UpdateText();
}

void TimerText::AddTime(int seconds) {
    timeValue += seconds;
    UpdateText();
}

void TimerText::Run() {
    if (isRunning) return;
    isRunning = true;
    hasRoutine_ = true;
    routine_ = StartCoroutine(Count(false));
}

// hasRoutine_ stays set here, which is what lets OnEnable resume a count that OnDisable stopped.
void TimerText::Stop() {
    isRunning = false;
    if (routine_) StopCoroutine(routine_);
    routine_ = {};
}

void TimerText::OnDisable() {
    Stop();
}

void TimerText::OnEnable() {
    // The counting picks up where it was stopped: right after its one-second wait.
    if (hasRoutine_ && !isRunning) {
        isRunning = true;
        routine_ = StartCoroutine(Count(true));
    }
}

// A countdown from 2 shows 2, 1 and 0 a second apart and finishes one second after the 0, three
// seconds in all. With afterWait the first pass skips both the display and the wait and steps the
// value at once.
eng::Routine TimerText::Count(bool afterWait) {
    bool skipWait = afterWait;
    while (isRunning) {
        if (!skipWait) {
            UpdateText();
            co_await eng::WaitForSeconds(1.0f);
        }
        skipWait = false;
        if (countUp) {
            ++timeValue;
        } else if (timeValue == 0) {
            // The state is cleared before the callback, so the callback can call Run to start a
            // new count.
            isRunning = false;
            hasRoutine_ = false;
            routine_ = {};
            if (onCountDownComplete) onCountDownComplete();
            co_return;
        } else {
            --timeValue;
        }
    }
}
