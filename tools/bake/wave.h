// A block of float audio the synthesiser mixes into, written as a 16-bit PCM WAV file.
#pragma once

#include <string>
#include <vector>

namespace Bake {

// The one sample rate every sound is made at.
inline constexpr int kSampleRate = 44100;

// Left and right gains for a mono voice placed at `pan` (-1 left .. 1 right), equal-power so a
// voice keeps its loudness wherever it sits; centre gives 1 on both sides.
struct Pan {
    explicit Pan(float pan);
    float left, right;
};

// Interleaved float samples with one or two channels. A looping wave wraps writes past its end
// round to its start, so a note held over the loop point rings on into the first bar and the
// loop has no seam.
class Wave {
  public:
    // A silent wave of `frames` frames; `looping` makes writes wrap instead of being dropped.
    Wave(long frames, int channels, bool looping = false);

    // Length in frames and channel count.
    long Frames() const { return frames_; }
    int Channels() const { return channels_; }

    // Mixes one frame in at `frame`: `left` and `right` go to the two channels of a stereo wave,
    // their mean to a mono one.
    void Add(long frame, float left, float right);

    // The sample of `channel` at `frame`, which must be in range.
    float At(long frame, int channel) const { return samples_[frame * channels_ + channel]; }

    // Sets the sample of `channel` at `frame`, which must be in range.
    void Set(long frame, int channel, float v) { samples_[frame * channels_ + channel] = v; }

    // The largest absolute sample.
    float Peak() const;

    // Scales the whole wave so that its peak is `peak` (a silent wave is left alone).
    void Normalise(float peak);

    // Ramps the first and last `frames` frames from and to silence, so a one-shot starts and ends
    // without a click. Looping waves need no fades.
    void FadeEnds(long frames);

    // Writes 16-bit PCM at kSampleRate; throws std::runtime_error on failure.
    void SaveWav(const std::string& path) const;

  private:
    long frames_;
    int channels_;
    bool looping_;
    std::vector<float> samples_;
};

}  // namespace Bake
