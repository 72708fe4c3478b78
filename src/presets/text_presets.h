// The collection asset of text, loaded from Presets/TextPresets.
#pragma once

#include <string>

#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<std::string>;
extern template class DirectPresets<std::string>;

class TextPresets final : public DirectPresets<std::string> {};

}  // namespace Vantrel::Presets
