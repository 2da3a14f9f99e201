#pragma once
// A sound player on an object: a clip, loop, volume; play, pause, stop and whether it is
// playing. Playing follows the clip's length on the real-time clock, with or without a device.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/scene/component.h"

namespace eng {

class AudioClip;

class AudioSource : public Component {
    ORB_COMPONENT(AudioSource)
  public:
    bool loop = false;
    /// Starts when the object wakes.
    bool playOnAwake = true;
    /// Which of the player's volumes applies ("effects" or "music").
    AudioGroup group = AudioGroup::Effects;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float v);
    /// The volume it is heard at: its own under its group's and the master volume.
    float effectiveVolume() const;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    /// Started, not paused, and (unless looping) not past the clip's end.
    bool isPlaying() const;
    /// Seconds into the clip.
    float time() const;

    // Players come and go all the time (the sound manager makes one for each sound that finds
    // every player busy and destroys the idle ones every 10 s): a destroyed player's memory is
    // kept for the next one.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

  private:
    double Played() const;
    std::string clipPath_;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool started_ = false;
    bool paused_ = false;
    double startedAt_ = 0;     // real time of the last start or resume
    double playedBefore_ = 0;  // seconds played before the last pause
    uint64_t playId_ = 0;
};

}  // namespace eng
