#include "ui_essentials/state_animator_atomic_animator.h"

#include "engine/ui/state_animator.h"

namespace Vantrel::Essentials::UI {

StateAnimatorAtomicAnimator::StateAnimatorAtomicAnimator(Engine::StateAnimator* anim,
                                                         Engine::Component* runner)
    : anim_(anim), runner_(runner) {}

Engine::Routine StateAnimatorAtomicAnimator::PlayEnumerator(std::string animationName) {
    Engine::Ref<Engine::StateAnimator> anim = anim_;
    if (!anim) co_return;
    anim->SetEnabled(true);
    anim->Play(animationName);
    // A state the animator does not have is never reported, and the wait goes on (as authored
    // data would have it); the animator's own warning names the missing state.
    while (anim &&
           !(anim->CurrentStateName(0) == animationName && anim->NormalizedTime(0) >= 0.99f))
        co_await Engine::NextFrame();
    if (completed_) completed_(animationName);
}

}  // namespace Vantrel::Essentials::UI
