/*
 * Creates an object with an audio source, starts the clip and schedules the object's removal.
 */
#include "audio/audio_utils.h"

#include "engine/scene/world.h"

namespace Vantrel::Audio {

Engine::AudioSource* AudioUtils::PlayClipAtPoint(Engine::AudioClip* clip, Engine::Vector3 position,
                                                 bool autoDestroy) {
    Engine::World& world = Engine::World::Current();
    Engine::SceneObject* object = world.CreateObject("Clip");
    object->transform().SetPosition(position);
    auto* source = object->AddComponent<Engine::AudioSource>();
    source->SetClip(clip);
    source->Play();
    // A null clip gives a delay of 0. Without autoDestroy the object is left for the caller to
    // destroy.
    if (autoDestroy) world.Destroy(object, clip ? static_cast<float>(clip->Length()) : 0.0f);
    return source;
}

}  // namespace Vantrel::Audio
