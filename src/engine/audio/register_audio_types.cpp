/*
 * Makes the audio classes known to the engine: the source component by name, and one "clip" loader
 * for each file extension.
 */
#include "engine/audio/register_audio_types.h"

#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_catalog.h"

namespace Engine {

void RegisterAudioTypes() {
    TypeCatalog::Instance().Register<AudioSource, Component>("AudioSource");
    Resources::RegisterLoader("clip", ".wav", &AudioClip::LoadFile);
    Resources::RegisterLoader("clip", ".ogg", &AudioClip::LoadOggFile);
}

}  // namespace Engine
