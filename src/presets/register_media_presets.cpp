// Registration of the sprite and sound preset collections: kept in a unit of its own because each
// collection class instantiates its reader, writer and cloner here.
#include "presets/audio_clip_presets.h"
#include "presets/audio_clips_presets.h"
#include "presets/preset_type_registration.h"
#include "presets/sprite_presets.h"
#include "presets/sprites_presets.h"

namespace Vantrel::Presets::Registration {

void RegisterMediaPresets() {
    RegisterCollection<SpritePresets, Engine::Ref<Engine::Sprite>>("SpritePresets");
    RegisterCollection<SpritesPresets, std::vector<Engine::Ref<Engine::Sprite>>>("SpritesPresets");
    RegisterCollection<AudioClipPresets, Engine::Ref<Engine::AudioClip>>("AudioClipPresets");
    RegisterCollection<AudioClipsPresets, std::vector<Engine::Ref<Engine::AudioClip>>>(
        "AudioClipsPresets");
}

}  // namespace Vantrel::Presets::Registration
