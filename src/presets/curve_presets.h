// The collection asset of animation curves, loaded from Presets/CurvePresets.
#pragma once

#include "engine/math/curve.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<Engine::AnimationCurve>;
extern template class DirectPresets<Engine::AnimationCurve>;

class CurvePresets final : public DirectPresets<Engine::AnimationCurve> {};

}  // namespace Vantrel::Presets
