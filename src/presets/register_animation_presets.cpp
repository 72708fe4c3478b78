// Registration of the curve, tween and animation clip preset collections: kept in a unit of its own
// because each collection class instantiates its reader, writer and cloner here.
#include "presets/animation_clip_presets.h"
#include "presets/animation_clips_presets.h"
#include "presets/curve_presets.h"
#include "presets/preset_type_registration.h"
#include "presets/tween_animation_presets.h"

namespace Vantrel::Presets::Registration {

void RegisterAnimationPresets() {
    RegisterCollection<CurvePresets, Engine::AnimationCurve>("CurvePresets");
    RegisterCollection<TweenAnimationPresets, TweenInfo>("TweenAnimationPresets");
    RegisterCollection<AnimationClipPresets, Engine::StateAnimator::State>("AnimationClipPresets");
    RegisterCollection<AnimationClipsPresets, std::vector<Engine::StateAnimator::State>>(
        "AnimationClipsPresets");
}

}  // namespace Vantrel::Presets::Registration
