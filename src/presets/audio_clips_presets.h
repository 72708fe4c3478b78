// The collection asset of lists of sound clips, loaded from Presets/AudioClipsPresets.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<std::vector<Engine::Ref<Engine::AudioClip>>>;
extern template class DirectPresets<std::vector<Engine::Ref<Engine::AudioClip>>>;

class AudioClipsPresets final : public DirectPresets<std::vector<Engine::Ref<Engine::AudioClip>>> {
};

}  // namespace Vantrel::Presets
