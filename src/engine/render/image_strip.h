#pragma once
// Lays PNG pictures side by side in one PNG: frame-by-frame strips of an effect.
#include <string>
#include <vector>

namespace eng {

/// Writes the pictures of inputs, each scaled by scale, left to right with gap pixels of dark
/// grey between them, to output. False (logged) when a picture cannot be read or the strip
/// cannot be written.
bool JoinImageStrip(const std::vector<std::string>& inputs, const std::string& output,
                    float scale = 1.0f, int gap = 4);

}  // namespace eng
