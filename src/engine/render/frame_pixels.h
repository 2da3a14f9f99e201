#pragma once
// The pixels of a frame being drawn, for the drawing the engine does in place of SDL's software
// renderer (RotatedBlend, BlendFill).
#include <cstdint>

namespace eng {

/// ARGB8888 pixels, or XRGB8888 ones (`alpha` false), rows `pitch` bytes apart.
struct FramePixels {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
    bool alpha = true;
};

}  // namespace eng
