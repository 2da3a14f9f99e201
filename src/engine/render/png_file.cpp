/*
 * Saves through a file handle it closes itself (the 0 passed to IMG_SavePNG_RW), so the close has
 * a result to check.
 */
#include "engine/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

bool SavePngFile(SDL_Surface* surface, const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    if (!file) return false;
    const bool written = IMG_SavePNG_RW(surface, file, 0) == 0;
    const bool closed = SDL_RWclose(file) == 0;
    return written && closed;
}

}  // namespace eng
