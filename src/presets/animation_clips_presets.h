// The collection asset of lists of animation clips (state animator states), loaded from
// Presets/AnimationClipsPresets.
#pragma once

#include <vector>

#include "engine/ui/state_animator.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<std::vector<Engine::StateAnimator::State>>;
extern template class DirectPresets<std::vector<Engine::StateAnimator::State>>;

class AnimationClipsPresets final
    : public DirectPresets<std::vector<Engine::StateAnimator::State>> {};

}  // namespace Vantrel::Presets
