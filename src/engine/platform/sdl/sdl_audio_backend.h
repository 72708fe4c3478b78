// Sound through SDL_mixer: clips decoded from the bytes they hold when their scene loads (Prepare)
// and kept, mixed by the engine's own ClipMixer after the mixer's music (a mono effect is held in
// one channel, not copied to every channel of the device). A long clip (the music) is streamed
// from its file instead of being held decoded, which would cost megabytes; its stream is opened at
// the end of the load's first frame (Prepare) and kept, and the mixer reads it on its own thread.
// Without a sound device (a server, CI) it opens SDL's dummy driver, so every sound path still
// runs, silently. A clip that cannot be decoded is reported once and stays silent.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_mixer.h"

typedef struct _Mix_Music Mix_Music;

namespace Engine {

class SdlAudioBackend final : public AudioBackend {
  public:
    // Opens the device (falling back to the dummy driver); never throws.
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    int Play(AudioClip& clip, float volume, bool loop, Vector3 position) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetPaused(bool paused) override;
    void Prepare(AudioClip& clip) override;

    // Pauses the device while nothing plays (no voice, no music), so the mixer does no work;
    // the next play resumes it first. Call once a frame.
    void PauseWhenSilent();
    // Real seconds until every voice started so far has ended: infinity while one loops or the
    // music plays, and when none plays (nothing to wait for).
    double SecondsUntilSilent() const;
    // Whether the device is paused because nothing plays.
    bool SilentPaused() const { return silentPaused_; }
    // The SDL id of the mixer's device (0 when it was not found).
    unsigned Device() const { return device_; }

    // Whether the mixer is open at all (false only when even the dummy driver failed).
    bool IsOpen() const { return open_; }
    // The SDL audio driver in use ("pulseaudio", "dummy", ...), or "".
    const std::string& Driver() const { return driver_; }
    // The voice that streams from its file (0: none).
    int StreamedVoice() const { return streamVoice_; }
    // From now on a long loop played in a load before its stream is open starts when it is
    // prepared, at the end of the load's first frame, so that frame is not drawn after the
    // stream's open (the decoder reads the whole file to learn its length). The music then
    // starts a frame late; it is a voice that plays from the moment it was asked for.
    void StartStreamsWhenPrepared() { streamsWhenPrepared_ = true; }

  private:
    using Clip = ClipMixer::Clip;
    // The clip decoded and kept for every later play.
    const Clip* ClipFor(AudioClip& clip);
    // The clip decoded, owned by the caller; nullptr (reported once) when it cannot be.
    std::unique_ptr<Clip> Decode(AudioClip& clip);
    int PlayClip(const Clip& clip, float volume, bool loop);
    // Resumes a device paused for silence, before a play.
    void WakeDevice();
    // Streams `clip` as the one music stream; 0 when it cannot (then it plays as a chunk).
    int PlayStreamed(AudioClip& clip, float volume);
    void StopStream();
    // Plays `music` on the stream; false when the mixer cannot.
    bool StartStream(Mix_Music* music, float volume);
    // The stream of `clip`, opened on first need and kept; nullptr when it cannot be.
    Mix_Music* StreamFor(AudioClip& clip);

    bool open_ = false;
    bool ownsAudioSubsystem_ = false;
    bool paused_ = false;
    bool silentPaused_ = false;
    double silentAt_ = 0;   // SDL ticks in seconds at which the last voice started ends
    bool looping_ = false;  // a looping voice or the music was started and not stopped
    std::string driver_;
    int deviceChannels_ = 2;
    int frequency_ = 44100;
    unsigned device_ = 0;  // the mixer's device (0: not found, never paused)
    std::unique_ptr<ClipMixer> effects_;
    std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;  // by resource path
    std::unordered_map<int, std::unique_ptr<Clip>> transient_;      // by voice: freed when it stops
    std::unordered_set<std::string> failed_;
    int nextVoice_ = 0;
    std::unordered_map<std::string, Mix_Music*> streams_;  // by resource path
    Mix_Music* stream_ = nullptr;                          // the one playing
    int streamVoice_ = 0;
    bool streamsWhenPrepared_ = false;
    std::string pendingStream_;  // the path of the long loop on streamVoice_ not started yet
    float pendingVolume_ = 1;
};

}  // namespace Engine
