// The collection asset of float tuning values, loaded from Presets/ValuePresets.
#pragma once

#include <string>

#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<float>;
extern template class DirectPresets<float>;

class ValuePresets final : public DirectPresets<float> {
  public:
    // The value under `key` truncated toward zero, or `def` when absent. A stored NaN reads as 0
    // and values beyond the int range clamp to its ends (a plain cast would be undefined).
    int GetInt(const std::string& key, int def = 0);
};

}  // namespace Vantrel::Presets
