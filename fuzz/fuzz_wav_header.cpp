// Feeds arbitrary bytes to the WAV header parser: it must never read out of bounds, and what it
// accepts must describe a clip the sound backend can be handed.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Engine::AudioClip::WavInfo info = Engine::AudioClip::ParseWav(bytes);
    if (!info.ok) {
        if (info.problem.empty()) std::abort();  // a refusal must say why, for the log
        return 0;
    }
    const bool plausible = info.channels >= 1 && info.channels <= 8 && info.sampleRate >= 1000 &&
                           info.sampleRate <= 384000 && info.dataBytes <= size &&
                           std::isfinite(info.lengthSeconds) && info.lengthSeconds >= 0;
    if (!plausible) std::abort();
    return 0;
}
