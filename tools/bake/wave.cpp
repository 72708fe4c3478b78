/*
 * Sums float samples into one interleaved buffer, shapes the result and encodes it as a WAV file.
 * Add() may push samples past full scale while mixing, because clipping happens only in SaveWav().
 * Normalise() therefore belongs after the last Add() and before saving.
 */
#include "wave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace Bake {

namespace {

// Low byte first on any machine, as WAV needs: 44100 (0xAC44) is written as 44 AC 00 00.
void PutU32(std::ofstream& out, uint32_t v) {
    char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    out.write(b, 4);
}

void PutU16(std::ofstream& out, uint16_t v) {
    char b[2] = {char(v & 0xFF), char(v >> 8)};
    out.write(b, 2);
}

}  // namespace

Pan::Pan(float pan) {
    // Pan 0 gives a quarter of pi, where both cosine and sine are 0.7071, so both gains become 1.
    // At either end one gain is 1.414 and the other about 0.
    float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.25f * 3.14159265f;
    left = std::cos(angle) * 1.41421356f;
    right = std::sin(angle) * 1.41421356f;
}

Wave::Wave(long frames, int channels, bool looping)
    : frames_(frames),
      channels_(channels),
      looping_(looping),
      samples_(static_cast<size_t>(frames) * channels, 0.f) {
    if (frames <= 0 || channels < 1 || channels > 2) {
        throw std::invalid_argument("a wave needs frames and one or two channels");
    }
}

void Wave::Add(long frame, float left, float right) {
    if (looping_) {
        frame %= frames_;
        // The remainder keeps the sign: in a wave of 100 frames, -3 stays -3 and is moved to 97.
        if (frame < 0) frame += frames_;
    } else if (frame < 0 || frame >= frames_) {
        return;
    }
    size_t i = static_cast<size_t>(frame) * channels_;
    if (channels_ == 1) {
        samples_[i] += 0.5f * (left + right);
    } else {
        samples_[i] += left;
        samples_[i + 1] += right;
    }
}

float Wave::Peak() const {
    float peak = 0.f;
    for (float s : samples_) peak = std::max(peak, std::abs(s));
    return peak;
}

void Wave::Normalise(float peak) {
    float current = Peak();
    if (current <= 0.f) return;
    float k = peak / current;
    for (float& s : samples_) s *= k;
}

void Wave::FadeEnds(long frames) {
    // Half the length at most, so the two ramps never overlap: 8 frames asked of a 10-frame wave
    // become 5.
    frames = std::min(frames, frames_ / 2);
    for (long i = 0; i < frames; ++i) {
        float k = static_cast<float>(i) / frames;
        for (int c = 0; c < channels_; ++c) {
            samples_[i * channels_ + c] *= k;
            samples_[(frames_ - 1 - i) * channels_ + c] *= k;
        }
    }
}

void Wave::SaveWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open " + path);
    uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    // Counts the bytes after this field: 36 of header, then the samples.
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1);  // integer PCM
    PutU16(out, static_cast<uint16_t>(channels_));
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * channels_ * 2);
    PutU16(out, static_cast<uint16_t>(channels_ * 2));
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    std::vector<char> bytes(samples_.size() * 2);
    for (size_t i = 0; i < samples_.size(); ++i) {
        // Clamped first, since 1.5 would not fit 16 bits and would wrap into noise.
        long v = std::lround(std::clamp(samples_[i], -1.f, 1.f) * 32767.f);
        bytes[i * 2] = char(v & 0xFF);
        bytes[i * 2 + 1] = char((v >> 8) & 0xFF);
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace Bake
