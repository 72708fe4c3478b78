// Registration of the sound preset collections, and the one instantiation of each of their
// classes with its field reader, writer and cloner: the headers declare these instantiations
// extern, so no other file compiles them again.
#include "presets/audio_clip_presets.h"
#include "presets/audio_clips_presets.h"
#include "presets/preset_type_registration.h"

namespace Vantrel::Presets {

template class Presets<Engine::Ref<Engine::AudioClip>>;
template class DirectPresets<Engine::Ref<Engine::AudioClip>>;
template class Presets<std::vector<Engine::Ref<Engine::AudioClip>>>;
template class DirectPresets<std::vector<Engine::Ref<Engine::AudioClip>>>;

}  // namespace Vantrel::Presets

namespace Vantrel::Presets::Registration {

void RegisterSoundPresets() {
    RegisterCollection<AudioClipPresets, Engine::Ref<Engine::AudioClip>>("AudioClipPresets");
    RegisterCollection<AudioClipsPresets, std::vector<Engine::Ref<Engine::AudioClip>>>(
        "AudioClipsPresets");
}

}  // namespace Vantrel::Presets::Registration
