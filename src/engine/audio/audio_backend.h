// What the engine needs of a sound device: play a clip on a voice, stop it, test it. The SDL
// backend mixes for real; the headless one records every play for tests.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

class AudioClip;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts `clip`; returns a voice id (> 0), or 0 when the clip cannot be played.
    virtual int Play(AudioClip& clip, float volume, bool loop, Vector3 position) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Pauses or resumes every voice (the app in the background).
    virtual void SetPaused(bool paused) = 0;
    // Makes `clip` ready to play at once (decoded, or its stream opened); a scene load calls it
    // for every clip, so no play waits on a file or a decoder.
    virtual void Prepare(AudioClip&) {}
};

// Plays nothing: a voice "plays" for its clip's length in unscaled time, or until stopped, and is
// forgotten once it has finished. With `recordPlays` (tests, the simulator) it also keeps a record
// of every play, up to kMaxRecords: past that the older half is dropped, so a long run stays small.
// The game uses it without records when there is no sound device.
class RecordingAudioBackend final : public AudioBackend {
  public:
    static constexpr std::size_t kMaxRecords = 1 << 16;
    struct PlayRecord {
        std::string clip;  // the clip's resource path
        Vector3 position;
        float volume;
        bool loop;
    };
    explicit RecordingAudioBackend(bool recordPlays = true) : recordPlays_(recordPlays) {}
    int Play(AudioClip& clip, float volume, bool loop, Vector3 position) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    bool Paused() const { return paused_; }

    const std::vector<PlayRecord>& Plays() const { return plays_; }
    // Clip paths of every play, in order.
    std::vector<std::string> PlayedClips() const;
    void ClearPlays() { plays_.clear(); }
    // Voices still held (playing, or finished since the last play).
    std::size_t VoiceCount() const { return voices_.size(); }

  private:
    struct Voice {
        double start;
        double length;
        bool loop;
    };
    bool Finished(const Voice& v) const;

    bool recordPlays_;
    std::vector<PlayRecord> plays_;
    std::unordered_map<int, Voice> voices_;
    int nextVoice_ = 0;
    bool paused_ = false;
};

}  // namespace Engine
