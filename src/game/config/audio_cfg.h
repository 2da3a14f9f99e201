#pragma once
// One row of the sound table "AudioCfg": a sound id, its clip under "Audio/", volume and loop.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/config/abstract_config.h"

class ConfigRowReader;

enum class EAudioType : int32_t { BG = 0, UI = 1, Scene = 2 };

class AudioCfg : public AbstractConfig {
  public:
    static constexpr std::string_view kTableName = "AudioCfg";

    int32_t key = 0;
    std::string name;
    EAudioType type = EAudioType::BG;
    int32_t volume = 0;  // percent
    bool loop = false;

    int32_t Key() const override { return key; }
    /// The clip's resource path: "Audio/" followed by name (put together once, not at every
    /// sound).
    const std::string& Path() const {
        constexpr std::string_view kFolder = "Audio/";
        if (path_.size() != kFolder.size() + name.size() ||
            std::string_view(path_).substr(kFolder.size()) != name)
            path_ = std::string(kFolder) + name;
        return path_;
    }
    EAudioType Type() const { return type; }
    /// The volume as a fraction: 80 reads as 0.8.
    float Volume() const { return static_cast<float>(volume) / 100.0f; }
    bool Loop() const { return loop; }

    void Read(const ConfigRowReader& row);

  private:
    mutable std::string path_;
};
