// Registers the audio library's classes in the engine's type catalogue.
#pragma once

namespace Vantrel::Audio {

// The settings asset, the two switches and the background music; safe to call more than once.
void RegisterAudioTypes();

}  // namespace Vantrel::Audio
