// A sound player on a scene object: a clip, loop and volume; Play, Stop and IsPlaying go to the
// platform's sound backend. PlayClipAtPoint plays a one-shot that needs no object.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {

class AudioBackend;

class AudioSource final : public Component {
  public:
    void Fields(FieldVisitor& f) override;

    AudioClip* GetClip() const { return _clip.Get(); }
    // Changing the clip stops what is playing.
    void SetClip(AudioClip* clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Volume() const { return _volume; }
    // 0..1; applies to the voice playing now too.
    void SetVolume(float volume);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }

    // Starts the clip from the beginning (stopping this source's previous voice); silent without
    // a clip or a sound backend.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Plays `clip` once beside whatever this source plays.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);

    // A one-shot of `clip` at a world position; nothing without a clip or a backend.
    static void PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume = 1);
    // The current world's sound backend, or nullptr.
    static AudioBackend* Backend();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<AudioClip> _clip;
    bool _loop = false;
    float _volume = 1;
    bool _playOnAwake = false;
    int voice_ = 0;
};

}  // namespace Engine
