#pragma once
// Pictures of laid-out runs of text, rendered white (tinted when drawn) and kept by font, size,
// outline and text, so a text that shows the same words again costs no new texture. Runs no
// widget uses any more are dropped once the cache grows past its limit.
#include <memory>
#include <string_view>

#include "engine/ui/font_library.h"

namespace eng {

class Texture;

class GlyphCache {
  public:
    /// The run's picture; outlinePx > 0 gives the outline's picture (2 x outline larger).
    static std::shared_ptr<Texture> Get(FontStyle style, bool fallback, int pixelSize,
                                        int outlinePx, std::string_view text);
    /// Pictures held now.
    static size_t size();
    /// Most pictures kept before unused ones are dropped.
    static constexpr size_t kSoftLimit = 160;
    static void Clear();
};

}  // namespace eng
