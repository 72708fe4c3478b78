// The collection asset of animation clips, loaded from Presets/AnimationClipPresets. A clip is
// what the engine's state animator plays: a named state with its length and property tracks.
#pragma once

#include "engine/ui/state_animator.h"
#include "presets/direct_presets.h"

namespace Vantrel::Presets {

// Instantiated once, where the class is registered.
extern template class Presets<Engine::StateAnimator::State>;
extern template class DirectPresets<Engine::StateAnimator::State>;

class AnimationClipPresets final : public DirectPresets<Engine::StateAnimator::State> {};

}  // namespace Vantrel::Presets
