#pragma once
// Keeps a one-line title inside the room it has: a text wider than that at its full size is
// drawn smaller, never below half of it, so a long number never runs into what stands beside it.
namespace eng {
class Text;
}

namespace TextFit {

/// Sets the text's font to `fullSize`, or to the largest size below it at which the text's
/// one-line width is at most `width` (but at least half of `fullSize`).
void ShrinkToWidth(eng::Text& text, int fullSize, float width);

}  // namespace TextFit
