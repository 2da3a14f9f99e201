#pragma once
// A named set of sprites read from resources ("UI/Atlas/Common" reads UI/Atlas/Common.json):
// either cut from one texture, {"texture": "UI/Atlas/common", "sprites": {"coin": [x, y, w, h]}},
// or gathered from pictures, {"sprites": {"coin": "UI/icon_coin"}}.
#include <map>
#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace eng {

class SpriteAtlas {
  public:
    /// The atlas at a resource path, cached; nullptr (logged) when missing or broken.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& path);
    /// The named sprite; nullptr when the atlas has none of that name.
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    size_t spriteCount() const { return sprites_.size(); }

  private:
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace eng
