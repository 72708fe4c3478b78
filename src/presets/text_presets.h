// The collection asset of text, loaded from Presets/TextPresets.
#pragma once

#include <string>

#include "presets/direct_presets.h"

namespace Vantrel::Presets {

class TextPresets final : public DirectPresets<std::string> {};

}  // namespace Vantrel::Presets
