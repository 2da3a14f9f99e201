/*
 * Reads a JSON file of named sprites into a shared atlas, once per path. An entry in "sprites" is
 * either the path of a picture of its own or a rectangle on the sheet named by "texture". Load
 * fills the map, and GetSprite then hands out the same shared sprite to each caller, or nullptr
 * for an unknown name.
 */
#include "engine/ui/sprite_atlas.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/process_state.h"
#include "engine/render/resources.h"
#include "engine/scene/json_fields.h"
#include "engine/ui/image.h"

namespace eng {

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& path) {
    ORB_KEPT_ACROSS_RESETS("loaded atlases by path; a process reads one resource folder");
    static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<SpriteAtlas> atlas;
    auto text = Paths::SafeResourceName(path)
                    ? Paths::ReadFile(Paths::ResourceDir() / (path + ".json"))
                    : std::nullopt;
    // Parsing with exceptions off turns broken JSON into a value that is not an object, so it ends
    // in the second error below.
    auto data = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text) {
        Log::Error("sprite atlas not found: " + path);
    } else if (!data.is_object() || !data.contains("sprites") || !data["sprites"].is_object()) {
        Log::Error(path + ".json: not a sprite atlas (an object with \"sprites\")");
    } else {
        atlas = std::make_shared<SpriteAtlas>();
        // Stays null without a "texture" string; rectangle entries are then reported as errors.
        std::shared_ptr<Texture> sheet;
        if (data.contains("texture") && data["texture"].is_string()) {
            sheet = Resources::LoadTexture(data["texture"].get<std::string>());
        }
        for (auto& [name, value] : data["sprites"].items()) {
            if (value.is_string()) {
                if (auto s = Image::LoadSprite(value.get<std::string>()))
                    atlas->sprites_.emplace(name, s);
            } else if (float r[4]; sheet && value.is_array() && value.size() == 4 &&
                                   JsonToFloat(value[0], r[0]) && JsonToFloat(value[1], r[1]) &&
                                   JsonToFloat(value[2], r[2]) && JsonToFloat(value[3], r[3])) {
                // A copy of the whole-sheet sprite, so setting rect changes this entry alone while
                // the texture stays shared.
                auto s = std::make_shared<Sprite>(*Sprite::Whole(sheet));
                s->rect = {r[0], r[1], r[2], r[3]};
                atlas->sprites_.emplace(name, s);
            } else {
                Log::Error(path + ".json: sprite \"" + name +
                           "\" is neither a path nor [x, y, w, h]");
            }
        }
    }
    // Failures are stored too, as nullptr: a missing or malformed file is read and logged once,
    // not at every request.
    cache.emplace(path, atlas);
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace eng
