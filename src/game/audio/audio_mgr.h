#pragma once
// Plays the game's sounds by their id in the sound table "AudioCfg": clips cached by path, a
// pool of sound players on its own object (reused while idle, pruned every 10 seconds), the
// looping background music, and the two saved mute switches. The music is two loops of one
// tune started together, the arena's and the calmer home one: a scene change crossfades between
// them, so the music never restarts; stings duck it a little. Survives scene changes; a later
// copy destroys itself.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/process_state.h"
#include "engine/scene/component.h"
#include "game/core/message_names.h"

class AudioMgr : public eng::Component {
    ORB_COMPONENT(AudioMgr)
    ORB_MESSAGES(AudioMgr, {Message::kCleanNoUseSource, &AudioMgr::CleanNoUseSource})
  public:
    /// The one live manager, or nullptr.
    static AudioMgr* Instance() { return instance_; }

    /// Id of the background track, and of its calmer home arrangement.
    static constexpr int kBgmId = 12;
    static constexpr int kHomeBgmId = 13;
    /// Seconds of the crossfade between the two arrangements.
    static constexpr float kCrossfade = 0.8f;
    /// What the music falls to under a sting, and how fast it comes back (seconds).
    static constexpr float kDuckLevel = 0.55f, kDuckRelease = 0.4f;
    /// Seconds between two clean-ups of idle players.
    static constexpr float kCleanInterval = 10;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    /// Plays a sound by id (0 plays id 1); nullptr for a negative id, muted effects or a
    /// missing row.
    eng::AudioSource* PlayClipById(int id, bool bgm = false);
    /// Plays a clip on a pool player at volume 1.
    eng::AudioSource* PlayClip(std::shared_ptr<eng::AudioClip> clip, bool loop = false);
    /// Plays the clip at a resource path as an effect at `volume` (0..1); nullptr while effects
    /// are muted or without the clip.
    eng::AudioSource* PlayEffect(const std::string& path, float volume);
    /// The clip at a resource path, loaded on first use (a missing one is remembered as none).
    std::shared_ptr<eng::AudioClip> GetClip(const std::string& path);

    void PlayBGM(int key);
    void PauseBGM();
    /// Goes on where PauseBGM left off.
    void ResumeBGM();
    void StopBGM();
    /// Lowers the music for `seconds` (a sting plays over it).
    void DuckMusic(float seconds);
    /// 0 while the home arrangement is heard, 1 for the arena's, between them in a crossfade.
    float musicBlend() const { return m_musicBlend; }

    bool Mute() const { return m_mute; }
    void SetMute(bool value);
    /// Hands the saved effects switches to the sound output: effects are silenced while the
    /// settings' "Sound" is off or "_IsMute" is on (sounds the host plays through the engine
    /// included); the music is left to its own switch and volume.
    static void ApplyEffectsSwitch();
    bool MuteBGM() const { return m_muteBGM; }
    void SetMuteBGM(bool value);

    /// Destroys the pool players that are not playing.
    void CleanNoUseSource();
    /// Destroys every pool player.
    void CleanAllSource();
    const std::vector<eng::AudioSource*>& sources() const { return m_SourceList; }
    eng::AudioSource* backgroundSource() const { return m_BackgroundSource; }
    eng::AudioSource* homeSource() const { return m_HomeSource; }

  private:
    eng::AudioSource* GetSource(bool bgm);
    void ScheduleClean();
    eng::AudioSource* StartMusic(int key);
    void ApplyMusicVolumes();

    ORB_RESET_BY("the world's reset destroys its owner, which clears it");
    static inline AudioMgr* instance_ = nullptr;
    std::map<std::string, std::shared_ptr<eng::AudioClip>, std::less<>> m_ClipDict;
    std::vector<eng::AudioSource*> m_SourceList;
    eng::AudioSource* m_BackgroundSource = nullptr;
    eng::AudioSource* m_HomeSource = nullptr;
    float m_BackgroundVolume = 1, m_HomeVolume = 1;  // the rows' volumes
    float m_musicBlend = 0;
    float m_duck = 1;
    double m_duckUntil = -1;
    std::string m_scene;
    bool m_muteBGM = false;
    bool m_mute = false;
};
