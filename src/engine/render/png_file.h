#pragma once
// Writes a surface as a PNG file and says whether all of it reached the file: the closing flush
// is checked too, so a full disk is a failure and not an empty file reported as written.
#include <string>

struct SDL_Surface;

namespace eng {

/// False (with SDL's error set) when the file could not be written whole.
bool SavePngFile(SDL_Surface* surface, const std::string& path);

}  // namespace eng
