#pragma once
// Plain text for overlays (the host's, the development aids'), drawn straight to the renderer
// with the UI's fonts (Chinese through the fallback font). Tags are shown as typed.
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/ui/text_layout.h"

namespace eng {

/// Draws text inside box (view pixels) at pixelSize, aligned by anchor; wraps when asked.
void DrawOverlayText(Renderer& renderer, std::string_view text, const Rect& box, int pixelSize,
                     Color color, TextAnchor anchor = TextAnchor::MiddleCenter, bool wrap = false,
                     FontStyle style = FontStyle::Regular);

}  // namespace eng
