// The collection asset of lists of animation clips (state animator states), loaded from
// Presets/AnimationClipsPresets.
#pragma once

#include <vector>

#include "engine/render/state_animator.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

class AnimationClipsPresets final
    : public DirectPresets<std::vector<Engine::StateAnimator::State>> {};

}  // namespace Vantrel::Presets
