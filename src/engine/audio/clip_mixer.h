// Sound effects mixed into the device's stream by the engine, after the music. A clip is held as
// 16-bit samples at the device's rate, with one channel when all of the device's channels carry
// the same samples (a mono effect on a stereo device costs half the copy a mixer channel holds).
// The sum is the one the mixer library makes of its channels: each voice scaled by volume / 128,
// added and clamped sample by sample, voices in the order they started.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Engine {

class ClipMixer {
  public:
    static constexpr int kMaxVolume = 128;

    struct Clip {
        // 1 (the same samples on every device channel) or the device's channel count.
        int channels = 1;
        std::vector<std::int16_t> samples;  // interleaved
        std::size_t Frames() const {
            return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
        }
    };

    // Frames of `channels` interleaved samples (the device's layout); one voice at most per
    // `maxVoices`.
    ClipMixer(int deviceChannels, int maxVoices);

    // The samples of a decoded clip in the device's layout, kept in one channel when every frame
    // has the same value on all of them.
    static Clip Compact(const std::int16_t* samples, std::size_t count, int deviceChannels);

    std::size_t DeviceChannels() const { return static_cast<std::size_t>(deviceChannels_); }

    // Starts `clip` (which must outlive the voice) as voice `id`; false when every voice is busy.
    bool Start(int id, const Clip& clip, int volume, bool loop);
    void Stop(int id);
    bool IsPlaying(int id) const;
    void SetVolume(int id, int volume);
    // The voices still held (playing, or paused with the rest) and whether one loops.
    struct Activity {
        std::size_t voices = 0;
        bool looping = false;
    };
    Activity Playing() const;
    // Pauses or resumes every voice, those started while paused too.
    void SetPaused(bool paused);

    // Adds the playing voices into `frames` frames of `out` (the device's layout); voices that
    // reach their end go. Runs on the audio thread.
    void MixInto(std::int16_t* out, std::size_t frames);

  private:
    struct Voice {
        int id;
        const Clip* clip;
        std::size_t frame;
        int volume;
        bool loop;
    };
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;  // in the order they started
    int deviceChannels_;
    std::size_t maxVoices_;
    bool paused_ = false;
};

}  // namespace Engine
