/*
 * Maps a tween's time fraction to an eased one through fixed formulas, and turns data names into
 * curves. Nothing is stored between calls, so a curve gives the same value for the same t. The
 * cubic and quart Out curves are their In forms mirrored, worked out from the remaining time u = 1
 * - t.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace eng {

float Evaluate(Ease ease, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The two halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1 - t;
            return 1 - u * u * u * u;
        }
        case Ease::OutCirc:
            return std::sqrt(1 - (1 - t) * (1 - t));
        case Ease::OutBack: {
            const float c = 1.70158f;
            // u runs from -1 to 0, and the result passes 1 before it settles: about 1.1 near t =
            // 0.58. Code that takes the fraction must expect values above 1.
            float u = t - 1;
            return 1 + (c + 1) * u * u * u + c * u * u;
        }
        case Ease::Flash: {
            // Exponential rise, exact at both ends.
            if (t >= 1) return 1;
            // Dividing by the value at t = 1 scales the rise to end at 1; t = 0.2 already gives
            // about 0.81.
            return (1 - std::exp2(-12 * t)) / (1 - std::exp2(-12.0f));
        }
    }
    return t;
}

Ease EaseFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Ease> kNames[] = {
        {"linear", Ease::Linear},         {"inQuad", Ease::InQuad},   {"outQuad", Ease::OutQuad},
        {"inOutQuad", Ease::InOutQuad},   {"inCubic", Ease::InCubic}, {"outCubic", Ease::OutCubic},
        {"inOutCubic", Ease::InOutCubic}, {"inQuart", Ease::InQuart}, {"outQuart", Ease::OutQuart},
        {"outCirc", Ease::OutCirc},       {"outBack", Ease::OutBack}, {"flash", Ease::Flash},
    };
    for (const auto& [label, ease] : kNames) {
        // The match is exact, case included.
        if (label == name) return ease;
    }
    Log::Error("unknown easing \"" + std::string(name) + "\"; using linear");
    return Ease::Linear;
}

}  // namespace eng
