// AtomicAnimator: a component that holds named animations and plays them by name, reporting the
// name of each one that completes by itself.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "ui_essentials/i_atomic_animation.h"
#include "ui_essentials/i_base_atomic_animator.h"

namespace Vantrel::Essentials::UI {

class AtomicAnimator : public Engine::Component, public IBaseAtomicAnimator {
  public:
    ~AtomicAnimator() override;

    // A Routine: plays `animationName`, then waits until no animation is current.
    Engine::Routine PlayEnumerator(std::string animationName) override;
    // Raised with the name of an animation that completed by itself.
    Engine::Event<std::string> Completed;
    // The animations this animator plays.
    virtual std::vector<IAtomicAnimation*> Animations() const = 0;
    // Makes the first animation named `animationName` current and starts it from 0; an unknown
    // name leaves no animation current and plays nothing.
    virtual void Play(const std::string& animationName);
    // Stops the current animation without Completed.
    virtual void Stop();

    // The animation started last and not yet completed or stopped, or null.
    IAtomicAnimation* Animation() const { return animation_; }

  private:
    void AnimationOnCompleted(IAtomicAnimation* a);
    IAtomicAnimation* animation_ = nullptr;
    // One per animation played and not yet completed or stopped: an animation replaced by a newer
    // one still reports its completion.
    std::map<IAtomicAnimation*, Engine::Subscription> completions_;
};

}  // namespace Vantrel::Essentials::UI
