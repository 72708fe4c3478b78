// The collection asset of lists of texts, loaded from Presets/TextsPresets.
#pragma once

#include <string>
#include <vector>

#include "presets/direct_presets.h"

namespace Vantrel::Presets {

class TextsPresets final : public DirectPresets<std::vector<std::string>> {};

}  // namespace Vantrel::Presets
