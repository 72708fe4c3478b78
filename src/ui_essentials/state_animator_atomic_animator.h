// StateAnimatorAtomicAnimator: lets a show/hide element play a named state of a state animator of
// the scene ("Show", "Hide") and wait until that state has played out.
#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "ui_essentials/i_base_atomic_animator.h"

namespace Engine {
class StateAnimator;
}

namespace Vantrel::Essentials::UI {

class StateAnimatorAtomicAnimator : public IBaseAtomicAnimator {
  public:
    // Plays states of `anim` for `runner` (the element that owns this wrapper).
    StateAnimatorAtomicAnimator(Engine::StateAnimator* anim, Engine::Component* runner);

    // A Routine: enables the state animator, plays the state `animationName` and ends once layer
    // 0 is in that state at 99 % or more of its length. A dead animator ends it at once.
    Engine::Routine PlayEnumerator(std::string animationName) override;
    // Called with the state name when a play Routine ends (empty unless set).
    void SetCompleted(std::function<void(const std::string&)> completed) {
        completed_ = std::move(completed);
    }

  private:
    std::function<void(const std::string&)> completed_;
    Engine::Ref<Engine::StateAnimator> anim_;
    Engine::Ref<Engine::Component> runner_;
};

}  // namespace Vantrel::Essentials::UI
