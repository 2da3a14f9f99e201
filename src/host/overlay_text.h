#pragma once
// Plain text for the host's overlays and the development aids, drawn straight to the renderer
// with the UI's fonts (Chinese through the fallback font). Tags are shown as typed.
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/ui/text_layout.h"

/// Draws text inside box (view pixels) at pixelSize, aligned by anchor; wraps when asked.
void DrawOverlayText(eng::Renderer& renderer, std::string_view text, const eng::Rect& box,
                     int pixelSize, eng::Color color,
                     eng::TextAnchor anchor = eng::TextAnchor::MiddleCenter, bool wrap = false);
