// A state-variable filter the synthesiser shapes noise and tones with.
#pragma once

#include <algorithm>
#include <cmath>

namespace Bake {

// A trapezoidal state-variable filter: one input, low/band/high outputs, cutoff settable per
// sample (sweeps stay stable because the coefficients are recomputed, not interpolated).
class Svf {
  public:
    // Sets the cutoff in Hz and the resonance (0.5 = gentle, higher = narrower band).
    void Tune(float hz, float q, float sampleRate) {
        g_ = std::tan(3.14159265f * std::clamp(hz, 10.f, sampleRate * 0.45f) / sampleRate);
        k_ = 1.f / std::max(q, 0.1f);
    }

    // Feeds one sample; read the outputs afterwards.
    void Process(float x) {
        float hp = (x - (k_ + g_) * s1_ - s2_) / (1.f + g_ * (g_ + k_));
        float bp = g_ * hp + s1_;
        float lp = g_ * bp + s2_;
        s1_ = g_ * hp + bp;
        s2_ = g_ * bp + lp;
        low_ = lp;
        band_ = bp;
        high_ = hp;
    }

    // The outputs for the last sample fed.
    float Low() const { return low_; }
    float Band() const { return band_; }
    float High() const { return high_; }

  private:
    float g_ = 0.1f, k_ = 2.f;
    float s1_ = 0.f, s2_ = 0.f;
    float low_ = 0.f, band_ = 0.f, high_ = 0.f;
};

}  // namespace Bake
