// The kinds of sound the player can switch on and off.
#pragma once

namespace Vantrel::Audio {

// Stored and passed as a plain int.
enum AudioType : int {
    SoundEffect = 0,
    Music = 1,
};

}  // namespace Vantrel::Audio
