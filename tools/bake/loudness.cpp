#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Bake {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSilence = -120;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K weighting, designed for the sample rate from the standard's analogue
// prototypes: a high shelf of about +4 dB above 1.7 kHz (the head), and a high pass at 38 Hz.
Biquad Shelf(double rate) {
    const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gain / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double ToLufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : kSilence;
}

}  // namespace

Loudness Measure(const Wave& wave) {
    Loudness out;
    const long frames = wave.Frames();
    const int channels = wave.Channels();
    // Squares of the K-weighted signal, summed over the channels (each weighs 1).
    std::vector<double> power(static_cast<std::size_t>(frames), 0.0);
    double peak = 0;
    for (int c = 0; c < channels; ++c) {
        Biquad shelf = Shelf(kSampleRate), pass = HighPass(kSampleRate);
        for (long i = 0; i < frames; ++i) {
            const double x = wave.At(i, c);
            peak = std::max(peak, std::abs(x));
            const double y = pass.Process(shelf.Process(x));
            power[static_cast<std::size_t>(i)] += y * y;
        }
    }
    out.peak = peak > 0 ? 20.0 * std::log10(peak) : kSilence;
    // 400 ms blocks every 100 ms; the last block may run past the end into silence.
    const long block = kSampleRate * 4 / 10, step = kSampleRate / 10;
    std::vector<double> prefix(power.size() + 1, 0.0);
    for (std::size_t i = 0; i < power.size(); ++i) prefix[i + 1] = prefix[i] + power[i];
    std::vector<double> blocks;
    for (long start = 0; start == 0 || start + block <= frames; start += step) {
        const long end = std::min(frames, start + block);
        blocks.push_back(
            (prefix[static_cast<std::size_t>(end)] - prefix[static_cast<std::size_t>(start)]) /
            static_cast<double>(block));
    }
    for (double z : blocks) out.momentaryMax = std::max(out.momentaryMax, ToLufs(z));
    // Gated: blocks above -70 LUFS, then those above 10 LU under their mean.
    auto meanAbove = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double z : blocks)
            if (ToLufs(z) > gate) {
                sum += z;
                ++n;
            }
        return n > 0 ? sum / n : 0.0;
    };
    const double absolute = meanAbove(-70.0);
    if (absolute > 0) out.integrated = ToLufs(meanAbove(ToLufs(absolute) - 10.0));
    return out;
}

void Gain(Wave& wave, double db) {
    const float k = static_cast<float>(std::pow(10.0, db / 20.0));
    for (long i = 0; i < wave.Frames(); ++i)
        for (int c = 0; c < wave.Channels(); ++c) wave.Set(i, c, wave.At(i, c) * k);
}

}  // namespace Bake
