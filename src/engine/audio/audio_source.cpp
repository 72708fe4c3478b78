/*
 * Connects a scene component to the current world's sound backend. voice_ is the one voice the
 * source controls, with 0 for none; one-shots drop their voice id, so they cannot be stopped or
 * adjusted from here. The backend is looked up on every call.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_backend.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"

namespace Engine {

void AudioSource::Fields(FieldVisitor& f) {
    f("_clip", _clip);
    f("_loop", _loop);
    f("_volume", _volume);
    f("_playOnAwake", _playOnAwake);
}

AudioBackend* AudioSource::Backend() {
    World* w = World::CurrentOrNull();
    return w && w->GetPlatform() ? &w->GetPlatform()->Audio() : nullptr;
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == _clip.Get()) return;
    Stop();
    _clip = clip;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioBackend* b = Backend(); b && voice_) b->SetVolume(voice_, _volume);
}

// Loop and position are handed over once, so changing them later does not reach the voice already
// started.
void AudioSource::Play() {
    Stop();
    AudioClip* clip = _clip.Get();
    AudioBackend* b = Backend();
    if (!clip || !b) return;
    voice_ = b->Play(*clip, _volume, _loop, transform().Position());
}

void AudioSource::Stop() {
    if (AudioBackend* b = Backend(); b && voice_) b->Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    AudioBackend* b = Backend();
    // voice_ keeps its id after a clip ends by itself, so the backend has to be asked.
    return b && voice_ && b->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    AudioBackend* b = Backend();
    if (clip && b)
        b->Play(*clip, std::clamp(_volume * volumeScale, 0.0f, 1.0f), false,
                transform().Position());
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume) {
    AudioBackend* b = Backend();
    if (clip && b) b->Play(*clip, std::clamp(volume, 0.0f, 1.0f), false, position);
}

void AudioSource::OnEnable() {
    Component::OnEnable();
    // Runs on every enable, so re-enabling restarts the clip from its beginning.
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Component::OnDisable();
    Stop();
}

}  // namespace Engine
