// Registration of the curve, tween and animation clip preset collections: kept in a unit of its own
// because each collection class, declared instantiated elsewhere, is instantiated here once with
// its reader, writer and cloner.
#include "presets/animation_clip_presets.h"
#include "presets/animation_clips_presets.h"
#include "presets/curve_presets.h"
#include "presets/preset_type_registration.h"
#include "presets/tween_animation_presets.h"

namespace Vantrel::Presets {

template class Presets<Engine::AnimationCurve>;
template class DirectPresets<Engine::AnimationCurve>;
template class Presets<TweenInfo>;
template class DirectPresets<TweenInfo>;
template class Presets<Engine::StateAnimator::State>;
template class DirectPresets<Engine::StateAnimator::State>;
template class Presets<std::vector<Engine::StateAnimator::State>>;
template class DirectPresets<std::vector<Engine::StateAnimator::State>>;

}  // namespace Vantrel::Presets

namespace Vantrel::Presets::Registration {

void RegisterAnimationPresets() {
    RegisterCollection<CurvePresets, Engine::AnimationCurve>("CurvePresets");
    RegisterCollection<TweenAnimationPresets, TweenInfo>("TweenAnimationPresets");
    RegisterCollection<AnimationClipPresets, Engine::StateAnimator::State>("AnimationClipPresets");
    RegisterCollection<AnimationClipsPresets, std::vector<Engine::StateAnimator::State>>(
        "AnimationClipsPresets");
}

}  // namespace Vantrel::Presets::Registration
