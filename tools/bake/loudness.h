// Loudness as phones and streaming services measure it (ITU-R BS.1770: K-weighted mean square
// over 400 ms blocks, gated), and sample peaks, for levelling the baked sounds.
#pragma once

#include "wave.h"

namespace Bake {

struct Loudness {
    double integrated = -120;    // LUFS, gated over the whole wave
    double momentaryMax = -120;  // LUFS, the loudest 400 ms block (a short effect's level)
    double peak = -120;          // dBFS, the largest sample
};

// Measures `wave` at kSampleRate; a wave shorter than a block is measured as one block padded
// with silence. Silence reads -120.
Loudness Measure(const Wave& wave);

// Scales `wave` by `db` decibels.
void Gain(Wave& wave, double db);

}  // namespace Bake
