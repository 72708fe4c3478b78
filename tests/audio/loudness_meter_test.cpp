// The baker's loudness meter, on signals whose loudness the standard fixes: a 1 kHz tone reads
// its mean square (the weighting's +0.691 dB there offsets the formula's -0.691), the channels'
// powers summed; silence is gated out of the integrated figure.
#include <gtest/gtest.h>

#include <cmath>

#include "loudness.h"

namespace {

using Bake::kSampleRate;
using Bake::Wave;

constexpr double kPi = 3.14159265358979323846;

// `seconds` of a tone of `hz` at `amplitude`, then `silence` seconds of nothing, on `channels`.
Wave Tone(double hz, double amplitude, double seconds, int channels, double silence = 0) {
    const long sound = static_cast<long>(seconds * kSampleRate);
    Wave w(sound + static_cast<long>(silence * kSampleRate), channels);
    for (long i = 0; i < sound; ++i) {
        const float s = static_cast<float>(amplitude * std::sin(2 * kPi * hz * i / kSampleRate));
        for (int c = 0; c < channels; ++c) w.Set(i, c, s);
    }
    return w;
}

TEST(LoudnessMeter, ReadsTonesSilenceAndPeaksAsTheStandardSays) {
    struct Case {
        const char* name;
        Wave wave;
        double integrated, momentaryMax, peak;
    };
    const Case cases[] = {
        // A full-scale sine has a mean square of 1/2: -3.01 dB per channel.
        {"mono, full scale", Tone(997, 1.0, 3, 1), -3.01, -3.01, 0.0},
        {"stereo, full scale", Tone(997, 1.0, 3, 2), 0.0, 0.0, 0.0},
        {"stereo, -20 dBFS", Tone(997, 0.1, 3, 2), -20.0, -20.0, -20.0},
        // Shorter than a block: one block padded with silence, a quarter of its power.
        {"100 ms click", Tone(997, 0.1, 0.1, 1), -29.03, -29.03, -20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bake::Loudness l = Bake::Measure(c.wave);
        EXPECT_NEAR(l.integrated, c.integrated, 0.05);
        EXPECT_NEAR(l.momentaryMax, c.momentaryMax, 0.05);
        EXPECT_NEAR(l.peak, c.peak, 0.05);
    }
    // As long a silence after the tone is gated out: only the blocks across its end, within
    // 10 LU of the rest, pull the whole down a little (an ungated mean would read -23).
    EXPECT_NEAR(Bake::Measure(Tone(997, 0.1, 3, 2, 3)).integrated, -20.0, 0.3);
    // The weighting's high pass takes most of a 20 Hz hum away.
    EXPECT_LT(Bake::Measure(Tone(20, 0.1, 3, 2)).integrated, -30.0);
    EXPECT_EQ(Bake::Measure(Wave(kSampleRate, 2)).integrated, -120) << "silence";
}

TEST(LoudnessMeter, GainMovesEveryFigureByItsDecibels) {
    Wave w = Tone(440, 0.5, 2, 2);
    const Bake::Loudness before = Bake::Measure(w);
    Bake::Gain(w, -6.5);
    const Bake::Loudness after = Bake::Measure(w);
    EXPECT_NEAR(after.integrated - before.integrated, -6.5, 0.01);
    EXPECT_NEAR(after.peak - before.peak, -6.5, 0.01);
}

}  // namespace
