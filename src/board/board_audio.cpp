/*
 * Plays a board sound effect at the listener's likely place, the main camera, after checking the
 * clip and the sound switch.
 */
#include "board/board_audio.h"

#include "audio/audio_settings.h"
#include "audio/audio_type.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"

void BoardAudio::PlayClipIfCan(Engine::AudioClip* clip, float volume) {
    if (!clip) return;
    if (!Vantrel::Audio::AudioSettings::IsEnable(Vantrel::Audio::SoundEffect)) return;
    const Engine::Camera* camera = Engine::Camera::main();
    // Without a main camera the clip still plays, at a default position.
    const Engine::Vector3 at = camera ? camera->transform().Position() : Engine::Vector3();
    Engine::AudioSource::PlayClipAtPoint(clip, at, volume);
}
