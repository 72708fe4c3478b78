#include "voices.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace Bake {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr int kTableSize = 4096;

// One cycle of a waveform made of harmonics (amplitudes of harmonic 1, 2, ...), read with linear
// interpolation. Pads sound many voices for many seconds, so one lookup per voice pays off.
class Table {
  public:
    explicit Table(std::initializer_list<float> harmonics) {
        for (int i = 0; i <= kTableSize; ++i) {
            double s = 0.0;
            int h = 1;
            for (float a : harmonics) s += a * std::sin(kTau * h++ * i / kTableSize);
            samples_[i] = static_cast<float>(s);
        }
    }

    float operator()(double phase) const {
        double x = (phase - std::floor(phase)) * kTableSize;
        int i = static_cast<int>(x);
        float f = static_cast<float>(x - i);
        return samples_[i] + (samples_[i + 1] - samples_[i]) * f;
    }

  private:
    std::array<float, kTableSize + 1> samples_{};
};

const Table kSine{1.f};
const Table kPadWave{1.f, 0.16f, 0.05f};

// A raised-cosine ramp from 0 to 1 over `length` frames.
float Ramp(long i, long length) {
    if (length <= 0 || i >= length) return 1.f;
    if (i <= 0) return 0.f;
    return 0.5f - 0.5f * static_cast<float>(std::cos(3.141592653589793 * i / length));
}

}  // namespace

float SineCycle(double phase) {
    return kSine(phase);
}

float MidiHz(float note) {
    return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

long Frames(double seconds) {
    return std::lround(seconds * kSampleRate);
}

void Chime(Wave& wave, long start, float hz, float amp, float decay, float pan) {
    struct Partial {
        float ratio, amp, decay;
    };
    // Mostly harmonic so it stays sweet, with two slightly stretched upper partials for the bell
    // colour and a detuned twin of the fundamental that beats slowly.
    static constexpr Partial kPartials[] = {{1.f, 1.f, 1.f},       {1.0025f, 0.3f, 0.9f},
                                            {2.f, 0.35f, 0.55f},   {3.01f, 0.16f, 0.35f},
                                            {4.18f, 0.08f, 0.22f}, {5.43f, 0.04f, 0.15f}};
    long length = Frames(decay * 5.0);
    long attack = Frames(0.004);
    Pan gains(pan);
    for (long i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        float s = 0.f;
        for (const Partial& p : kPartials) {
            float f = hz * p.ratio;
            if (f > kSampleRate * 0.45f) continue;
            s += p.amp * static_cast<float>(std::exp(-t / (decay * p.decay))) * SineCycle(f * t);
        }
        s *= amp * Ramp(i, attack);
        wave.Add(start + i, s * gains.left, s * gains.right);
    }
}

void Pluck(Wave& wave, long start, float hz, float amp, float decay, float pan) {
    long length = Frames(decay * 6.0);
    long attack = Frames(0.006);
    Pan gains(pan);
    for (long i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The overtone fades faster than the fundamental, the way a soft string mellows.
        float body = static_cast<float>(std::exp(-t / decay));
        float bright = static_cast<float>(std::exp(-t / (decay * 0.35)));
        float s = body * SineCycle(hz * t) + 0.25f * bright * SineCycle(2.0 * hz * t);
        s *= amp * Ramp(i, attack);
        wave.Add(start + i, s * gains.left, s * gains.right);
    }
}

void PadNote(Wave& wave, long start, long length, float hz, float amp, float attack,
             float release) {
    static constexpr float kDetune[] = {-0.0045f, 0.f, 0.0052f};
    const Pan gains[] = {Pan(-0.65f), Pan(0.f), Pan(0.65f)};
    long attackFrames = Frames(attack);
    long releaseFrames = Frames(release);
    long total = length + releaseFrames;
    for (long i = 0; i < total; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        float env = Ramp(i, attackFrames);
        if (i >= length) env *= 1.f - Ramp(i - length, releaseFrames);
        float left = 0.f, right = 0.f;
        for (int v = 0; v < 3; ++v) {
            float s = kPadWave(hz * (1.0 + kDetune[v]) * t) * env * amp / 3.f;
            left += s * gains[v].left;
            right += s * gains[v].right;
        }
        wave.Add(start + i, left, right);
    }
}

}  // namespace Bake
