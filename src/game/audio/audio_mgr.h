#pragma once
// Plays the game's sounds by their id in the sound table "AudioCfg": clips cached by path, a
// pool of sound players on its own object (reused while idle, pruned every 10 seconds), one
// looping background track, and the two saved mute switches. Survives scene changes; a later
// copy destroys itself.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "game/core/message_names.h"

class AudioMgr : public eng::Component {
    ORB_COMPONENT(AudioMgr)
    ORB_MESSAGES(AudioMgr, {Message::kCleanNoUseSource, &AudioMgr::CleanNoUseSource})
  public:
    /// The one live manager, or nullptr.
    static AudioMgr* Instance() { return instance_; }

    /// Id of the background track.
    static constexpr int kBgmId = 12;
    /// Seconds between two clean-ups of idle players.
    static constexpr float kCleanInterval = 10;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Plays a sound by id (0 plays id 1); nullptr for a negative id, muted effects or a
    /// missing row.
    eng::AudioSource* PlayClipById(int id, bool bgm = false);
    /// Plays a clip on a pool player at volume 1.
    eng::AudioSource* PlayClip(std::shared_ptr<eng::AudioClip> clip, bool loop = false);
    /// The clip at a resource path, loaded on first use (a missing one is remembered as none).
    std::shared_ptr<eng::AudioClip> GetClip(const std::string& path);

    void PlayBGM(int key);
    void PauseBGM();
    void StopBGM();

    bool Mute() const { return m_mute; }
    void SetMute(bool value);
    bool MuteBGM() const { return m_muteBGM; }
    void SetMuteBGM(bool value);

    /// Destroys the pool players that are not playing.
    void CleanNoUseSource();
    /// Destroys every pool player.
    void CleanAllSource();
    const std::vector<eng::AudioSource*>& sources() const { return m_SourceList; }
    eng::AudioSource* backgroundSource() const { return m_BackgroundSource; }

  private:
    eng::AudioSource* GetSource(bool bgm);
    void ScheduleClean();

    static inline AudioMgr* instance_ = nullptr;
    std::map<std::string, std::shared_ptr<eng::AudioClip>, std::less<>> m_ClipDict;
    std::vector<eng::AudioSource*> m_SourceList;
    eng::AudioSource* m_BackgroundSource = nullptr;
    bool m_muteBGM = false;
    bool m_mute = false;
};
