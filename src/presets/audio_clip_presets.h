// The collection asset of sound clips, loaded from Presets/AudioClipPresets.
#pragma once

#include "engine/audio/audio_clip.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<Engine::Ref<Engine::AudioClip>>;
extern template class DirectPresets<Engine::Ref<Engine::AudioClip>>;

class AudioClipPresets final : public DirectPresets<Engine::Ref<Engine::AudioClip>> {};

}  // namespace Vantrel::Presets
