/*
 * Plays sounds through audio sources on one object that outlives scene changes. Effects borrow an
 * idle source from a shared pool, which grows on demand and is pruned on a timer; the two music
 * loops have sources outside it. The update moves the blend and the duck towards their targets and
 * recomputes both music volumes when either has changed. The effects' mute is saved before it is
 * applied, because the switch for the sound output is read back from the saved keys.
 */
#include "game/audio/audio_mgr.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/audio/sound_counts.h"
#include "engine/core/time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/config/audio_cfg.h"
#include "game/config/config_mgr.h"
#include "game/core/message_names.h"
#include "game/core/run_stats.h"
#include "game/storage/saved_keys.h"

ORB_REGISTER_COMPONENT(AudioMgr);

namespace {

// The scene where the arena's arrangement plays; every other scene hears the home one.
constexpr const char* kArenaScene = "main";

}  // namespace

void AudioMgr::Awake() {
    // The later copy goes; the checks against instance_ in Start, Update and OnDestroy keep it
    // from pruning, mixing or clearing the live manager's pointer.
    if (instance_ && instance_ != this) {
        eng::Destroy(gameObject());
        return;
    }
    instance_ = this;
    m_mute = SavedKeys::Get(SavedKeys::kIsMute) == 1;
    m_muteBGM = SavedKeys::Get(SavedKeys::kIsMuteBGM) == 1;
    ApplyEffectsSwitch();
    m_ClipDict.clear();
    m_SourceList.clear();
    eng::World::Get().DontDestroyOnLoad(gameObject());
}

void AudioMgr::Start() {
    if (instance_ == this) ScheduleClean();
}

void AudioMgr::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void AudioMgr::ScheduleClean() {
    InvokeRepeating(Message::kCleanNoUseSource, kCleanInterval, kCleanInterval);
}

eng::AudioSource* AudioMgr::PlayClipById(int id, bool bgm) {
    // The effects' switch leaves the music alone: it has a switch of its own.
    if (id < 0 || (m_mute && !bgm)) return nullptr;
    if (id == 0) id = 1;
    const AudioCfg* row = ConfigMgr::Instance().GetConfig<AudioCfg>(id);
    if (!row) return nullptr;
    std::shared_ptr<eng::AudioClip> clip = GetClip(row->Path());
    eng::AudioSource* source = GetSource(bgm);
    source->playOnAwake = false;
    // A row whose clip is missing still yields a source, so callers that need a sound check
    // clip().
    source->SetClip(clip);
    source->loop = row->Loop();
    source->SetVolume(row->Volume());
    source->Play();
    if (clip) eng::SoundCounts::Count(row->Path());
    return source;
}

eng::AudioSource* AudioMgr::PlayEffect(const std::string& path, float volume) {
    if (m_mute) return nullptr;
    std::shared_ptr<eng::AudioClip> clip = GetClip(path);
    // Checked before a source is taken, so a missing clip does not enlarge the pool.
    if (!clip) return nullptr;
    eng::AudioSource* source = GetSource(false);
    source->playOnAwake = false;
    source->SetClip(std::move(clip));
    source->loop = false;
    source->SetVolume(volume);
    source->Play();
    eng::SoundCounts::Count(path);
    return source;
}

eng::AudioSource* AudioMgr::PlayClip(std::shared_ptr<eng::AudioClip> clip, bool loop) {
    eng::AudioSource* source = GetSource(false);
    source->playOnAwake = false;
    source->SetClip(std::move(clip));
    source->loop = loop;
    source->SetVolume(1);
    source->Play();
    return source;
}

std::shared_ptr<eng::AudioClip> AudioMgr::GetClip(const std::string& path) {
    if (auto it = m_ClipDict.find(path); it != m_ClipDict.end()) return it->second;
    auto clip = eng::AudioClip::Load(path);
    m_ClipDict.emplace(path, clip);
    return clip;
}

eng::AudioSource* AudioMgr::GetSource(bool bgm) {
    auto make = [this] {
        auto* s = gameObject()->AddComponent<eng::AudioSource>();
        s->playOnAwake = false;
        return s;
    };
    if (bgm) {
        // Music gets a source of its own that does not join the pool, so neither reuse nor pruning
        // can cut it off.
        eng::AudioSource* music = make();
        music->group = eng::AudioGroup::Music;
        return music;
    }
    // The first idle source is reused, so with three sounding the fourth sound adds one. A
    // returned pointer may therefore carry another sound later.
    for (eng::AudioSource* s : m_SourceList) {
        if (!s->isPlaying()) return s;
    }
    eng::AudioSource* s = make();
    m_SourceList.push_back(s);
    return s;
}

void AudioMgr::CleanNoUseSource() {
    // In place, in the list's order: destroying a player does not touch the list.
    std::erase_if(m_SourceList, [](eng::AudioSource* s) {
        if (s->isPlaying()) return false;
        eng::Destroy(s);
        return true;
    });
}

void AudioMgr::CleanAllSource() {
    const auto copy = m_SourceList;
    m_SourceList.clear();
    for (eng::AudioSource* s : copy) eng::Destroy(s);
}

eng::AudioSource* AudioMgr::StartMusic(int key) {
    eng::AudioSource* source = PlayClipById(key, true);
    return source && source->clip() ? source : nullptr;
}

void AudioMgr::PlayBGM(int key) {
    if (m_muteBGM) return;
    // The key counts only until a background source exists; later calls resume what is paused and
    // restart what is stopped.
    if (!m_BackgroundSource) {
        // Both arrangements start at once and run side by side; only the blend changes.
        m_BackgroundSource = StartMusic(key);
        if (key == kBgmId) m_HomeSource = StartMusic(kHomeBgmId);
        // The table volumes are kept here because ApplyMusicVolumes overwrites the sources' own
        // with scaled values.
        if (m_BackgroundSource) m_BackgroundVolume = m_BackgroundSource->volume();
        if (m_HomeSource) m_HomeVolume = m_HomeSource->volume();
        m_musicBlend = eng::World::Get().sceneName() == kArenaScene ? 1.0f : 0.0f;
        ApplyMusicVolumes();
        return;
    }
    for (eng::AudioSource* s : {m_BackgroundSource, m_HomeSource}) {
        if (!s) continue;
        s->UnPause();
        if (!s->isPlaying()) s->Play();
    }
}

void AudioMgr::PauseBGM() {
    if (m_muteBGM) return;
    for (eng::AudioSource* s : {m_BackgroundSource, m_HomeSource}) {
        if (s) s->Pause();
    }
}

void AudioMgr::ResumeBGM() {
    if (m_muteBGM) return;
    for (eng::AudioSource* s : {m_BackgroundSource, m_HomeSource}) {
        if (s) s->UnPause();
    }
}

void AudioMgr::StopBGM() {
    for (eng::AudioSource* s : {m_BackgroundSource, m_HomeSource}) {
        if (s) s->Stop();
    }
}

void AudioMgr::DuckMusic(float seconds) {
    // The later end wins: with a duck until second 12, one of 1 second at second 10 changes
    // nothing.
    m_duckUntil = std::max(m_duckUntil, eng::Time::unscaledTime() + seconds);
}

void AudioMgr::ApplyMusicVolumes() {
    // An equal-power crossfade; without the home arrangement the arena's plays everywhere.
    const float blend = m_HomeSource ? m_musicBlend : 1.0f;
    // A quarter turn in radians: at blend 0.5 both factors are about 0.707, whose squares add up
    // to 1, so the combined power holds through the fade.
    const float quarter = 1.5707963f;
    if (m_BackgroundSource) {
        m_BackgroundSource->SetVolume(m_BackgroundVolume * m_duck * std::sin(blend * quarter));
    }
    if (m_HomeSource) m_HomeSource->SetVolume(m_HomeVolume * m_duck * std::cos(blend * quarter));
}

void AudioMgr::Update() {
    if (instance_ != this) return;
    const std::string& scene = eng::World::Get().sceneName();
    if (scene != m_scene) {
        m_scene = scene;
        RunStats::Get().audioScenes.push_back({eng::AudioDevice::framesMixed(), scene});
    }
    const float dt = static_cast<float>(eng::Time::unscaledDeltaTime());
    const float target = scene == kArenaScene ? 1.0f : 0.0f;
    // A full fade takes 0.8 seconds, about 0.02 a frame at 60 frames a second; min and max stop it
    // exactly on the target, which lets the equality test below end the work.
    const float blend = m_musicBlend < target ? std::min(target, m_musicBlend + dt / kCrossfade)
                                              : std::max(target, m_musicBlend - dt / kCrossfade);
    const bool ducked = eng::Time::unscaledTime() < m_duckUntil;
    // Falls at 20 a second, so 1 to 0.55 takes about 0.02 seconds, and recovers at 0.45 / 0.4 =
    // 1.125 a second, so it is back at 1 after 0.4.
    const float duck = ducked ? std::max(kDuckLevel, m_duck - dt / 0.05f)
                              : std::min(1.0f, m_duck + dt * (1 - kDuckLevel) / kDuckRelease);
    if (blend == m_musicBlend && duck == m_duck) return;
    m_musicBlend = blend;
    m_duck = duck;
    ApplyMusicVolumes();
}

void AudioMgr::OnApplicationFocus(bool focused) {
    if (focused) {
        ResumeBGM();
    } else {
        PauseBGM();
    }
}

void AudioMgr::OnApplicationPause(bool paused) {
    OnApplicationFocus(!paused);
}

void AudioMgr::SetMuteBGM(bool value) {
    if (value == m_muteBGM) return;
    // Set before the calls below: PlayBGM returns at once while it is true, whereas StopBGM does
    // not look at it.
    m_muteBGM = value;
    if (value) {
        StopBGM();
    } else {
        PlayBGM(kBgmId);
    }
    SavedKeys::Set(SavedKeys::kIsMuteBGM, value ? 1 : 0);
}

void AudioMgr::SetMute(bool value) {
    if (value == m_mute) return;
    if (value) {
        // Cuts running effects short; the repeating clean-up stops with them and is scheduled
        // again on unmuting.
        CleanAllSource();
        CancelInvoke(Message::kCleanNoUseSource);
    } else {
        ScheduleClean();
    }
    m_mute = value;
    // Saved before ApplyEffectsSwitch, which reads the saved keys and not m_mute.
    SavedKeys::Set(SavedKeys::kIsMute, value ? 1 : 0);
    ApplyEffectsSwitch();
}

void AudioMgr::ApplyEffectsSwitch() {
    const bool off =
        SavedKeys::Get(SavedKeys::kSound) != 0 || SavedKeys::Get(SavedKeys::kIsMute) == 1;
    eng::AudioDevice::SetGroupMuted(eng::AudioGroup::Effects, off);
}
