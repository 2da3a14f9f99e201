#pragma once
// Loads pictures from the resource folder by path without extension ("Balls/balls_0"), cached.
// A missing picture is logged once and answered with nullptr.
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace eng {

class Resources {
  public:
    static std::shared_ptr<Texture> LoadTexture(const std::string& path);
    /// The whole picture as a sprite (100 pixels a world unit unless set for it).
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    /// Pixels per world unit for one sprite path (before its first load).
    static void SetPixelsPerUnit(const std::string& path, float ppu);
    /// Forgets every cached picture.
    static void Clear();
};

}  // namespace eng
