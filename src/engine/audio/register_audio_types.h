// Puts the sound classes in the type catalogue and registers the "clip" (.wav) resource loader.
// Safe to call more than once.
#pragma once

namespace Engine {
void RegisterAudioTypes();
}
