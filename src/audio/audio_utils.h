// One-shot sounds on a throwaway scene object.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/math/vector.h"

namespace Vantrel::Audio {

class AudioUtils {
  public:
    // Plays `clip` on a new object "Clip" at `position`; with `autoDestroy` the object goes when
    // the clip has played. Returns the playing source.
    static Engine::AudioSource* PlayClipAtPoint(Engine::AudioClip* clip, Engine::Vector3 position,
                                                bool autoDestroy = true);
};

}  // namespace Vantrel::Audio
