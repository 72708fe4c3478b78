// The collection asset of sound clips, loaded from Presets/AudioClipPresets.
#pragma once

#include "engine/audio/audio_clip.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

class AudioClipPresets final : public DirectPresets<Engine::Ref<Engine::AudioClip>> {};

}  // namespace Vantrel::Presets
