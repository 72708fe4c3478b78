#include "presets/value_presets.h"

#include <cmath>
#include <limits>

namespace Vantrel::Presets {

int ValuePresets::GetInt(const std::string& key, int def) {
    const float v = Get(key, static_cast<float>(def));
    if (std::isnan(v)) return 0;
    // 2^31 is exact as a float; anything at or beyond it does not fit.
    constexpr float limit = 2147483648.0f;
    if (v >= limit) return std::numeric_limits<int>::max();
    if (v <= -limit) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace Vantrel::Presets
