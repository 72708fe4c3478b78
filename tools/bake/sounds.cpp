#include "sounds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "filter.h"
#include "image.h"
#include "loudness.h"
#include "noise.h"
#include "voices.h"

namespace Bake {

namespace {

// A soft wooden knock: a low sine that drops in pitch under a tiny filtered tick.
Wave Place() {
    Wave wave(Frames(0.14), 1);
    Noise noise(11);
    Svf tick;
    tick.Tune(2800.f, 0.7f, kSampleRate);
    double phase = 0.0;
    for (long i = 0; i < wave.Frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        float hz = 120.f + 150.f * static_cast<float>(std::exp(-t / 0.018));
        phase += hz / kSampleRate;
        float body = static_cast<float>(std::exp(-t / 0.03)) * SineCycle(phase);
        tick.Process(noise.Next());
        float click = 0.35f * static_cast<float>(std::exp(-t / 0.004)) * tick.Band();
        wave.Add(i, body + click, body + click);
    }
    wave.Normalise(0.55f);
    wave.FadeEnds(Frames(0.001));
    return wave;
}

// A short bright tick for buttons.
Wave Button() {
    Wave wave(Frames(0.06), 1);
    for (long i = 0; i < wave.Frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        float s = static_cast<float>(std::exp(-t / 0.009)) *
                  (SineCycle(1760.0 * t) + 0.3f * SineCycle(3520.0 * t));
        wave.Add(i, s, s);
    }
    wave.Normalise(0.4f);
    wave.FadeEnds(Frames(0.0008));
    return wave;
}

// A chime on `note` with a softer fifth just after it and a crisp crack of noise in front, so
// the three breaks rise as the combo grows while sounding like one family.
Wave Break(float note) {
    Wave wave(Frames(1.1), 1);
    Noise noise(static_cast<uint32_t>(note * 7));
    Svf crack;
    crack.Tune(MidiHz(note) * 3.f, 1.2f, kSampleRate);
    for (long i = 0; i < Frames(0.03); ++i) {
        crack.Process(noise.Next());
        float s = 0.25f * static_cast<float>(std::exp(-static_cast<double>(i) / Frames(0.006))) *
                  crack.Band();
        wave.Add(i, s, s);
    }
    Chime(wave, 0, MidiHz(note), 0.8f, 0.22f);
    Chime(wave, Frames(0.045), MidiHz(note + 7.f), 0.35f, 0.18f);
    Chime(wave, Frames(0.09), MidiHz(note + 12.f), 0.18f, 0.14f);
    wave.Normalise(0.7f);
    wave.FadeEnds(Frames(0.002));
    return wave;
}

// A bright little fanfare for a beaten record: three plucked steps up a major triad and a held
// chime on the octave.
Wave NewBest() {
    Wave wave(Frames(1.0), 1);
    static constexpr float kNotes[] = {72.f, 76.f, 79.f};
    long step = Frames(0.07);
    for (int k = 0; k < 3; ++k) Pluck(wave, k * step, MidiHz(kNotes[k]), 0.5f, 0.09f);
    Chime(wave, 3 * step, MidiHz(84.f), 0.7f, 0.3f);
    Chime(wave, 3 * step + Frames(0.01), MidiHz(88.f), 0.25f, 0.22f);
    wave.Normalise(0.6f);
    wave.FadeEnds(Frames(0.002));
    return wave;
}

// A soft, low double bump for a move that cannot be made: muted, short, never alarming.
Wave Refused() {
    Wave wave(Frames(0.2), 1);
    for (int k = 0; k < 2; ++k) {
        long start = k * Frames(0.075);
        double phase = 0.0;
        for (long i = 0; i + start < wave.Frames(); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            phase += (k == 0 ? 180.0 : 150.0) / kSampleRate;
            float env = std::min(1.f, static_cast<float>(t / 0.004)) *
                        static_cast<float>(std::exp(-t / 0.028));
            float s = env * (SineCycle(phase) + 0.15f * SineCycle(2.0 * phase));
            wave.Add(start + i, s, s);
        }
    }
    wave.Normalise(0.4f);
    wave.FadeEnds(Frames(0.002));
    return wave;
}

// Band-passed noise whose band sweeps upwards, under a quiet rising tone.
Wave NewRow() {
    Wave wave(Frames(0.6), 1);
    Noise noise(23);
    Svf band;
    double phase = 0.0;
    long n = wave.Frames();
    for (long i = 0; i < n; ++i) {
        float u = static_cast<float>(i) / n;
        band.Tune(350.f * std::pow(9.f, u), 1.6f, kSampleRate);
        band.Process(noise.Next());
        // Swells for most of its length, then lets go quickly.
        float env = u < 0.6f ? std::pow(u / 0.6f, 1.5f) : std::pow((1.f - u) / 0.4f, 2.f);
        phase += (220.f * std::pow(2.f, u)) / kSampleRate;
        float s = env * (band.Band() + 0.12f * SineCycle(phase));
        wave.Add(i, s, s);
    }
    wave.Normalise(0.45f);
    wave.FadeEnds(Frames(0.003));
    return wave;
}

// A quick climb up a major pentatonic, each step a small chime, with a faint trembling shimmer.
Wave Rainbow() {
    Wave wave(Frames(1.5), 1);
    static constexpr float kSteps[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
    long step = Frames(0.055);
    int index = 0;
    for (float s : kSteps) {
        float amp = 0.5f + 0.5f * index / 10.f;
        Chime(wave, index * step, MidiHz(72.f + s), amp * 0.5f, 0.16f + 0.02f * index);
        ++index;
    }
    for (long i = 0; i < wave.Frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        float tremolo = 0.75f + 0.25f * SineCycle(9.0 * t);
        wave.Set(i, 0, wave.At(i, 0) * tremolo);
    }
    wave.Normalise(0.62f);
    wave.FadeEnds(Frames(0.003));
    return wave;
}

// Four soft tones falling through a minor chord, the last one long and sagging slightly.
Wave GameOver() {
    Wave wave(Frames(2.2), 1);
    static constexpr float kNotes[] = {67.f, 63.f, 60.f, 55.f};
    long gap = Frames(0.3);
    for (int k = 0; k < 4; ++k) {
        bool last = k == 3;
        long start = k * gap;
        long length = last ? Frames(1.3) : Frames(0.42);
        double phase = 0.0;
        for (long i = 0; i < length; ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            float note = kNotes[k] - (last ? 0.6f * static_cast<float>(t / 1.3) : 0.f);
            float vibrato = last ? 0.08f * SineCycle(5.0 * t) * static_cast<float>(t) : 0.f;
            phase += MidiHz(note + vibrato) / kSampleRate;
            float attack = std::min(1.f, static_cast<float>(t / 0.012));
            float env = attack * static_cast<float>(std::exp(-t / (last ? 0.45 : 0.16)));
            // Each tone lets go smoothly by its end instead of being cut off by the next.
            env *= 1.f - Smoothstep(length * 0.7f, static_cast<float>(length), i);
            // A few odd harmonics give a mellow, slightly hollow tone.
            float s =
                SineCycle(phase) + 0.22f * SineCycle(3.0 * phase) + 0.07f * SineCycle(5.0 * phase);
            wave.Add(start + i, s * env, s * env);
        }
    }
    wave.Normalise(0.6f);
    wave.FadeEnds(Frames(0.004));
    return wave;
}

// A calm loop: four chords of two bars each as a slow pad, a root bass and a gentle arpeggio
// with a soft echo. Everything is written into a looping wave, so tails that run past the end
// ring on at the start and the loop point has no seam.
Wave Music() {
    constexpr long kBeat = 29400;  // 90 beats per minute, exactly in frames
    constexpr int kBeatsPerChord = 8;
    struct Chord {
        float root;
        float tones[4];
    };
    // I - vi - IV - V in D, voiced close and warm.
    static constexpr Chord kChords[] = {{38.f, {62.f, 66.f, 69.f, 73.f}},
                                        {35.f, {59.f, 62.f, 66.f, 69.f}},
                                        {43.f, {59.f, 62.f, 66.f, 67.f}},
                                        {33.f, {57.f, 61.f, 64.f, 66.f}}};
    constexpr int kChordCount = 4;
    Wave dry(kBeat * kBeatsPerChord * kChordCount, 2, true);
    Wave arp(dry.Frames(), 2, true);

    for (int c = 0; c < kChordCount; ++c) {
        const Chord& chord = kChords[c];
        long start = static_cast<long>(c) * kBeatsPerChord * kBeat;
        long length = kBeatsPerChord * kBeat;
        for (float tone : chord.tones) PadNote(dry, start, length, MidiHz(tone), 0.10f, 1.6f, 2.2f);
        for (int half = 0; half < 2; ++half) {
            PadNote(dry, start + half * 4 * kBeat, 4 * kBeat - Frames(0.3), MidiHz(chord.root),
                    0.16f, 0.25f, 1.2f);
        }
        // Eighth notes over two octaves of the chord, up then down, accenting each beat.
        static constexpr int kPattern[] = {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 2, 3};
        for (int e = 0; e < kBeatsPerChord * 2; ++e) {
            int k = kPattern[e];
            float note = chord.tones[k % 4] + 12.f * (k / 4);
            float amp = (e % 2 == 0) ? 0.085f : 0.06f;
            float pan = (e % 2 == 0) ? -0.3f : 0.3f;
            Pluck(arp, start + e * kBeat / 2, MidiHz(note), amp, 0.32f, pan);
        }
    }

    // A ping-pong echo three eighths long, taken round the loop so it wraps too.
    constexpr long kDelay = 3 * kBeat / 2;
    constexpr float kFeedback = 0.38f;
    long n = dry.Frames();
    for (long i = 0; i < n; ++i) {
        float l = arp.At(i, 0), r = arp.At(i, 1);
        float gain = 1.f;
        for (int tap = 1; tap <= 5; ++tap) {
            gain *= kFeedback;
            long j = ((i - tap * kDelay) % n + n) % n;
            bool swap = tap % 2 == 1;
            float tl = arp.At(j, swap ? 1 : 0), tr = arp.At(j, swap ? 0 : 1);
            l += gain * tl;
            r += gain * tr;
        }
        dry.Add(i, l, r);
    }
    dry.Normalise(0.32f);
    return dry;
}

// Every sound leaves the baker at the level the player hears (the game plays them at full
// volume). The music is set by its integrated loudness, a bed under the effects; an effect by its
// loudest 400 ms, all alike and over the music, unless that would take its peak past the
// ceiling (a click is short: its peak binds first). The ceiling leaves room for an effect over
// the music's own peaks before the mix clips. Each sound's figures are printed as it is
// written, and the baker fails when the effects do not stand over the music.
class Leveller {
  public:
    static constexpr double kMusicLufs = -20.0;
    static constexpr double kEffectLufs = -14.0;  // loudest 400 ms
    static constexpr double kEffectPeakDb = -3.0;
    // Every effect stands this far over the music: by loudness, or for a click (too short for its
    // loudness to tell) by its peak over the music's.
    static constexpr double kOverMusic = 4.0;

    explicit Leveller(Output& output) : output_(output) {}

    void Effect(const std::string& path, Wave wave) {
        const Loudness before = Measure(wave);
        Gain(wave, std::min(kEffectLufs - before.momentaryMax, kEffectPeakDb - before.peak));
        const Loudness after = Measure(wave);
        effects_.push_back({path, after});
        Write(path, wave, after);
    }
    void Music(const std::string& path, Wave wave) {
        Gain(wave, kMusicLufs - Measure(wave).integrated);
        music_ = Measure(wave);
        Write(path, wave, music_);
    }
    void Check() const {
        for (const auto& [path, l] : effects_)
            if (l.momentaryMax < music_.integrated + kOverMusic &&
                l.peak < music_.peak + kOverMusic)
                throw std::runtime_error(fmt::format(
                    "{} ({:.1f} LUFS, peak {:.1f} dBFS) does not stand {:.0f} dB over the music "
                    "({:.1f} LUFS, peak {:.1f} dBFS)",
                    path, l.momentaryMax, l.peak, kOverMusic, music_.integrated, music_.peak));
    }

  private:
    void Write(const std::string& path, const Wave& wave, const Loudness& l) {
        output_.Sound(path, wave);
        std::printf(
            "slidefall-bake: %-22s %6.1f LUFS integrated, %6.1f LUFS loudest 400 ms, "
            "peak %5.1f dBFS\n",
            path.c_str(), l.integrated, l.momentaryMax, l.peak);
    }

    Output& output_;
    std::vector<std::pair<std::string, Loudness>> effects_;
    Loudness music_;
};

}  // namespace

void BakeSounds(Output& output) {
    Leveller level(output);
    level.Effect("Audio/place.wav", Place());
    level.Effect("Audio/button.wav", Button());
    level.Effect("Audio/break_1.wav", Break(76.f));
    level.Effect("Audio/break_2.wav", Break(79.f));
    level.Effect("Audio/break_3.wav", Break(84.f));
    level.Effect("Audio/new_row.wav", NewRow());
    level.Effect("Audio/rainbow.wav", Rainbow());
    level.Effect("Audio/game_over.wav", GameOver());
    level.Effect("Audio/new_best.wav", NewBest());
    level.Effect("Audio/refused.wav", Refused());
    level.Music("Audio/music_loop.wav", Music());
    level.Check();
}

}  // namespace Bake
