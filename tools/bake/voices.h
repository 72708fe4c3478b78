// The instruments every baked sound is played on: chimes, plucks, pads and a fast sine.
#pragma once

#include "wave.h"

namespace Bake {

// sin(2 pi phase) from a table; `phase` is in cycles and may be any non-negative value.
float SineCycle(double phase);

// Frequency of a MIDI note number (69 = A 440 Hz); fractional notes bend the pitch.
float MidiHz(float note);

// Seconds as a whole number of frames at kSampleRate.
long Frames(double seconds);

// A bell-like chime: a handful of partials that each die away at their own rate, with a soft
// attack so it never clicks. `decay` is the fundamental's time constant in seconds.
void Chime(Wave& wave, long start, float hz, float amp, float decay, float pan = 0.f);

// A soft plucked note: a sine with a touch of second harmonic and a quick exponential decay.
void Pluck(Wave& wave, long start, float hz, float amp, float decay, float pan = 0.f);

// A held pad note of `length` frames plus its release: three slightly detuned voices spread over
// the stereo field, with raised-cosine attack and release (seconds).
void PadNote(Wave& wave, long start, long length, float hz, float amp, float attack, float release);

}  // namespace Bake
