// The editor record that tells a show/hide element where its animator comes from: a library
// animator component, or a state animator of the scene wrapped for it.
#pragma once

#include <memory>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "ui_essentials/i_base_atomic_animator.h"

namespace Engine {
class Component;
class StateAnimator;
}  // namespace Engine

namespace Vantrel::Essentials::UI {

class AtomicAnimator;

struct AnimatorField {
    bool _useStateAnimatorInstead = false;              // drive _stateAnimator instead of _animator
    Engine::Ref<AtomicAnimator> _animator;              // the library animator; may be empty
    Engine::Ref<Engine::StateAnimator> _stateAnimator;  // used when the flag is set

    // The editor-set fields, in order.
    void Fields(Engine::FieldVisitor& f);

    // The animator to play through, made when `runner` is created: a new state-animator wrapper
    // hosted by `runner`, or a link to the animator component. Empty when neither is set. The
    // component link reads the component's liveness on every play, so a destroyed animator makes
    // plays end at once instead of touching freed memory.
    std::shared_ptr<IBaseAtomicAnimator> GetAnimator(Engine::Component& runner) const;
};

}  // namespace Vantrel::Essentials::UI
