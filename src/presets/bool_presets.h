// The collection asset of switches, loaded from Presets/BoolPresets.
#pragma once

#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<bool>;
extern template class DirectPresets<bool>;

class BoolPresets final : public DirectPresets<bool> {
  public:
    // Activates the scene object of every bool preset component (also those on inactive
    // objects), so each one runs again and re-applies its value.
    void ForceUpdate();
};

}  // namespace Vantrel::Presets
