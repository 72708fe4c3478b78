// The "nothing set" value of each preset value type: 0, false, an all-zero colour, an empty
// reference or list. Not always T{}: a default Engine::Color is opaque white.
#pragma once

#include "engine/math/color.h"

namespace Vantrel::Presets {

// The zero value of T, used wherever a key, fallback or reference yields nothing.
template <class T>
T ZeroValue() {
    if constexpr (std::is_same_v<T, Engine::Color>)
        return Engine::Color::Clear();
    else
        return T{};
}

}  // namespace Vantrel::Presets
