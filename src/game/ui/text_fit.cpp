#include "game/ui/text_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text.h"

namespace TextFit {

void ShrinkToWidth(eng::Text& text, int fullSize, float width) {
    text.SetFontSize(fullSize);
    const float wide = text.preferredWidth();
    if (wide <= width || wide <= 0 || width <= 0) return;
    const int smallest = std::max(1, fullSize / 2);
    // Widths grow about linearly with the size; one step down absorbs the rounding of glyphs.
    int size = std::max(smallest, static_cast<int>(std::floor(fullSize * width / wide)));
    text.SetFontSize(size);
    while (size > smallest && text.preferredWidth() > width) text.SetFontSize(--size);
}

}  // namespace TextFit
