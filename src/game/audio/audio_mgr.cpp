#include "game/audio/audio_mgr.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/config/audio_cfg.h"
#include "game/config/config_mgr.h"
#include "game/core/message_names.h"
#include "game/storage/saved_keys.h"

ORB_REGISTER_COMPONENT(AudioMgr);

void AudioMgr::Awake() {
    if (instance_ && instance_ != this) {
        eng::Destroy(gameObject());
        return;
    }
    instance_ = this;
    m_mute = SavedKeys::Get(SavedKeys::kIsMute) == 1;
    m_muteBGM = SavedKeys::Get(SavedKeys::kIsMuteBGM) == 1;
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
    if (id < 0 || m_mute) return nullptr;
    if (id == 0) id = 1;
    const AudioCfg* row = ConfigMgr::Instance().GetConfig<AudioCfg>(id);
    if (!row) return nullptr;
    std::shared_ptr<eng::AudioClip> clip = GetClip(row->Path());
    eng::AudioSource* source = GetSource(bgm);
    source->playOnAwake = false;
    source->SetClip(clip);
    source->loop = row->Loop();
    source->SetVolume(row->Volume());
    source->Play();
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
        eng::AudioSource* music = make();
        music->group = eng::AudioGroup::Music;
        return music;
    }
    for (eng::AudioSource* s : m_SourceList) {
        if (!s->isPlaying()) return s;
    }
    eng::AudioSource* s = make();
    m_SourceList.push_back(s);
    return s;
}

void AudioMgr::CleanNoUseSource() {
    const auto copy = m_SourceList;
    for (eng::AudioSource* s : copy) {
        if (s->isPlaying()) continue;
        std::erase(m_SourceList, s);
        eng::Destroy(s);
    }
}

void AudioMgr::CleanAllSource() {
    const auto copy = m_SourceList;
    m_SourceList.clear();
    for (eng::AudioSource* s : copy) eng::Destroy(s);
}

void AudioMgr::PlayBGM(int key) {
    if (m_muteBGM) return;
    if (!m_BackgroundSource) {
        m_BackgroundSource = PlayClipById(key, true);
    } else if (!m_BackgroundSource->isPlaying()) {
        m_BackgroundSource->Play();
    }
}

void AudioMgr::PauseBGM() {
    if (!m_muteBGM && m_BackgroundSource) m_BackgroundSource->Pause();
}

void AudioMgr::StopBGM() {
    if (m_BackgroundSource) m_BackgroundSource->Stop();
}

void AudioMgr::SetMuteBGM(bool value) {
    if (value == m_muteBGM) return;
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
        CleanAllSource();
        CancelInvoke(Message::kCleanNoUseSource);
    } else {
        ScheduleClean();
    }
    m_mute = value;
    SavedKeys::Set(SavedKeys::kIsMute, value ? 1 : 0);
}
