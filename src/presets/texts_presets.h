// The collection asset of lists of texts, loaded from Presets/TextsPresets.
#pragma once

#include <string>
#include <vector>

#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<std::vector<std::string>>;
extern template class DirectPresets<std::vector<std::string>>;

class TextsPresets final : public DirectPresets<std::vector<std::string>> {};

}  // namespace Vantrel::Presets
