// Registration of the curve and tween preset collections, and the one instantiation of each of
// their classes with its field reader, writer and cloner: the headers declare these instantiations
// extern, so no other file compiles them again.
#include "presets/curve_presets.h"
#include "presets/preset_type_registration.h"
#include "presets/tween_animation_presets.h"

namespace Vantrel::Presets {

template class Presets<Engine::AnimationCurve>;
template class DirectPresets<Engine::AnimationCurve>;
template class Presets<TweenInfo>;
template class DirectPresets<TweenInfo>;

}  // namespace Vantrel::Presets

namespace Vantrel::Presets::Registration {

void RegisterCurvePresets() {
    RegisterCollection<CurvePresets, Engine::AnimationCurve>("CurvePresets");
    RegisterCollection<TweenAnimationPresets, TweenInfo>("TweenAnimationPresets");
}

}  // namespace Vantrel::Presets::Registration
