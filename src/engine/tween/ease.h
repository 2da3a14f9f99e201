#pragma once
// Easing curves: map the fraction of a tween's time (0..1) to the fraction of its change.
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    OutCirc,
    OutBack,
    /// A sudden flash: most of the change in the first fifth, then a slow settle.
    Flash,
};

/// The eased fraction for t in 0..1 (t is clamped).
float Evaluate(Ease ease, float t);
/// Ease by its data name ("outQuad", "inQuart", "linear"...); Linear (logged) when unknown.
Ease EaseFromName(std::string_view name);

}  // namespace eng
