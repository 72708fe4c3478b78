/*
 * Plays one current animation by name and tracks completion through subscriptions. Play sets
 * animation_, completion or Stop clears it, and PlayEnumerator polls it once a frame to know when
 * to end.
 */
#include "ui_essentials/atomic_animator.h"

namespace Vantrel::Essentials::UI {

AtomicAnimator::~AtomicAnimator() = default;

void AtomicAnimator::Play(const std::string& animationName) {
    animation_ = nullptr;
    for (IAtomicAnimation* a : Animations())
        if (a && a->Name() == animationName) {
            animation_ = a;
            break;
        }
    if (!animation_) return;
    // Connected before Play(0), so a completion raised during the start is not missed. Replaying
    // an animation replaces its map entry.
    completions_[animation_] =
        animation_->Completed().Connect([this](IAtomicAnimation* a) { AnimationOnCompleted(a); });
    animation_->Play(0);
}

void AtomicAnimator::Stop() {
    if (!animation_) return;
    IAtomicAnimation* a = animation_;
    a->Stop();
    completions_.erase(a);
    animation_ = nullptr;
}

void AtomicAnimator::AnimationOnCompleted(IAtomicAnimation* a) {
    completions_.erase(a);
    // Listeners run before animation_ is cleared, so Animation() still returns the current one
    // inside them.
    Completed.Invoke(a->Name());
    animation_ = nullptr;
}

Engine::Routine AtomicAnimator::PlayEnumerator(std::string animationName) {
    Play(animationName);
    // A Ref: the animator may be destroyed while a panel waits on it.
    Engine::Ref<AtomicAnimator> self(this);
    while (self && self->animation_) co_await Engine::NextFrame();
}

}  // namespace Vantrel::Essentials::UI
