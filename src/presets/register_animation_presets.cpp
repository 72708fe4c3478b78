// Registration of the animation clip preset collections, and the one instantiation of each of their
// classes with its field reader, writer and cloner: the headers declare these instantiations
// extern, so no other file compiles them again.
#include "presets/animation_clip_presets.h"
#include "presets/animation_clips_presets.h"
#include "presets/preset_type_registration.h"

namespace Vantrel::Presets {

template class Presets<Engine::StateAnimator::State>;
template class DirectPresets<Engine::StateAnimator::State>;
template class Presets<std::vector<Engine::StateAnimator::State>>;
template class DirectPresets<std::vector<Engine::StateAnimator::State>>;

}  // namespace Vantrel::Presets

namespace Vantrel::Presets::Registration {

void RegisterAnimationPresets() {
    RegisterCollection<AnimationClipPresets, Engine::StateAnimator::State>("AnimationClipPresets");
    RegisterCollection<AnimationClipsPresets, std::vector<Engine::StateAnimator::State>>(
        "AnimationClipsPresets");
}

}  // namespace Vantrel::Presets::Registration
