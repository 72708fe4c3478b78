// The collection asset of tween settings (curve and duration), loaded from
// Presets/TweenAnimationPresets.
#pragma once

#include "presets/direct_presets.h"
#include "presets/tween_info.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<TweenInfo>;
extern template class DirectPresets<TweenInfo>;

class TweenAnimationPresets final : public DirectPresets<TweenInfo> {};

}  // namespace Vantrel::Presets
