#pragma once
// Loads the game's assets from the resource folder by path without extension, cached by the
// engine: pictures, sprites, sounds, animation clips, texts, templates and sprite atlases. A
// missing asset is logged and answered with none.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/animation_clip.h"
#include "engine/ui/sprite_atlas.h"

/// A text resource, as loaded by LoadAsset<TextAsset>.
struct TextAsset {
    std::string text;
};

class ResMgr {
  public:
    static ResMgr& Instance();

    /// The asset of type T at path, or nullptr. T is Texture, Sprite, AudioClip, AnimationClip,
    /// SpriteAtlas or TextAsset.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& path);
    /// The template object at path ("UI/DieDialog"), or nullptr.
    eng::GameObject* LoadTemplate(const std::string& path);
    /// The atlas "UI/Atlas/" + tag, or nullptr.
    std::shared_ptr<eng::SpriteAtlas> LoadAtlas(std::string_view tag);
    /// A sprite of an atlas; nullptr when the atlas (or the sprite) is missing.
    std::shared_ptr<eng::Sprite> LoadSpriteWithAtlas(std::string_view atlasName,
                                                     const std::string& spriteName);

  private:
    ResMgr() = default;
};

template <>
std::shared_ptr<eng::Texture> ResMgr::LoadAsset<eng::Texture>(const std::string& path);
template <>
std::shared_ptr<eng::Sprite> ResMgr::LoadAsset<eng::Sprite>(const std::string& path);
template <>
std::shared_ptr<eng::AudioClip> ResMgr::LoadAsset<eng::AudioClip>(const std::string& path);
template <>
std::shared_ptr<eng::AnimationClip> ResMgr::LoadAsset<eng::AnimationClip>(const std::string& path);
template <>
std::shared_ptr<eng::SpriteAtlas> ResMgr::LoadAsset<eng::SpriteAtlas>(const std::string& path);
template <>
std::shared_ptr<TextAsset> ResMgr::LoadAsset<TextAsset>(const std::string& path);
