/*
 * Hands each typed load to the engine loader for that type, picked at compile time by a LoadAsset
 * specialisation. Texts alone are wrapped here, and the atlas helpers build on LoadAsset, so a
 * failed load travels up to the caller as nullptr.
 */
#include "game/core/res_mgr.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/process_state.h"
#include "engine/render/resources.h"
#include "engine/scene/scene_builder.h"
#include "engine/ui/image.h"

ResMgr& ResMgr::Instance() {
    ORB_KEPT_ACROSS_RESETS("holds nothing: its loads go through the engine's caches");
    static ResMgr instance;
    return instance;
}

template <>
std::shared_ptr<eng::Texture> ResMgr::LoadAsset<eng::Texture>(const std::string& path) {
    return eng::Resources::LoadTexture(path);
}

template <>
std::shared_ptr<eng::Sprite> ResMgr::LoadAsset<eng::Sprite>(const std::string& path) {
    return eng::Image::LoadSprite(path);
}

template <>
std::shared_ptr<eng::AudioClip> ResMgr::LoadAsset<eng::AudioClip>(const std::string& path) {
    return eng::AudioClip::Load(path);
}

template <>
std::shared_ptr<eng::AnimationClip> ResMgr::LoadAsset<eng::AnimationClip>(const std::string& path) {
    return eng::AnimationClip::Load(path);
}

template <>
std::shared_ptr<eng::SpriteAtlas> ResMgr::LoadAsset<eng::SpriteAtlas>(const std::string& path) {
    return eng::SpriteAtlas::Load(path);
}

// Each call makes a new TextAsset, so two loads of one path give separate objects. A file that is
// present but empty still gives an asset, with empty text; nullptr means the read failed.
template <>
std::shared_ptr<TextAsset> ResMgr::LoadAsset<TextAsset>(const std::string& path) {
    auto text = eng::Paths::ReadResourceText(path);
    if (!text) {
        eng::Log::Error("text not found: " + path);
        return nullptr;
    }
    return std::make_shared<TextAsset>(TextAsset{std::move(*text)});
}

eng::GameObject* ResMgr::LoadTemplate(const std::string& path) {
    return eng::Templates::Load(path);
}

// The tag is the part after the fixed folder: "Shop" loads "UI/Atlas/Shop".
std::shared_ptr<eng::SpriteAtlas> ResMgr::LoadAtlas(std::string_view tag) {
    return LoadAsset<eng::SpriteAtlas>("UI/Atlas/" + std::string(tag));
}

std::shared_ptr<eng::Sprite> ResMgr::LoadSpriteWithAtlas(std::string_view atlasName,
                                                         const std::string& spriteName) {
    // A missing atlas must end here, since GetSprite is called through the pointer.
    auto atlas = LoadAtlas(atlasName);
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}
