/*
 * Turns the editor record into the interface a show/hide element plays through: the flag picks
 * either a new state-animator wrapper or a link that forwards each play to the animator component.
 */
#include "ui_essentials/animator_field.h"

#include "engine/ui/state_animator.h"
#include "ui_essentials/atomic_animator.h"
#include "ui_essentials/state_animator_atomic_animator.h"

namespace Vantrel::Essentials::UI {

namespace {
// Plays through an animator component for as long as it exists.
class ComponentAnimatorLink final : public IBaseAtomicAnimator {
  public:
    explicit ComponentAnimatorLink(AtomicAnimator* animator) : animator_(animator) {}
    Engine::Routine PlayEnumerator(std::string animationName) override {
        return Play(animator_, std::move(animationName));
    }

  private:
    // Static and taking both arguments by value, so the coroutine keeps its own copies and a play
    // under way does not depend on the link staying alive.
    static Engine::Routine Play(Engine::Ref<AtomicAnimator> animator, std::string name) {
        if (animator) co_await animator->PlayEnumerator(std::move(name));
    }
    Engine::Ref<AtomicAnimator> animator_;
};
}  // namespace

void AnimatorField::Fields(Engine::FieldVisitor& f) {
    f("_useStateAnimatorInstead", _useStateAnimatorInstead);
    f("_animator", _animator);
    f("_stateAnimator", _stateAnimator);
}

std::shared_ptr<IBaseAtomicAnimator> AnimatorField::GetAnimator(Engine::Component& runner) const {
    if (_useStateAnimatorInstead) {
        // Not null even when _stateAnimator is empty; the wrapper's plays then end at once.
        return std::make_shared<StateAnimatorAtomicAnimator>(_stateAnimator.Get(), &runner);
    }
    if (!_animator) return nullptr;
    return std::make_shared<ComponentAnimatorLink>(_animator.Get());
}

}  // namespace Vantrel::Essentials::UI
