// The board's one rule for sound: play a clip once at the main camera with the given volume, and
// only when the clip exists and sound effects are switched on.
#pragma once

namespace Engine {
class AudioClip;
}

struct BoardAudio {
    // The volume of every board sound: full, the baker sets each sound's level.
    static constexpr float Volume = 1.0f;
    // Plays `clip` once at the main camera when it exists and sound effects are on.
    static void PlayClipIfCan(Engine::AudioClip* clip, float volume = Volume);
};
