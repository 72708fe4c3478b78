// ShowHidable: a component that shows and hides its scene object through a four-state machine,
// optionally animated, and switches a list of dependent objects along with itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/motion.h"
#include "engine/scene/component.h"
#include "ui_essentials/animator_field.h"
#include "ui_essentials/show_state.h"

namespace Vantrel::Essentials::UI {

class ShowHidable : public Engine::Component {
  public:
    using Callback = std::function<void()>;

    // Raised when this element switches its object's active flag: (this element, new flag).
    Engine::Event<ShowHidable*, bool> ShowStateChanged;

    // The editor-set fields: _animate, anim, _addDependObjects, dependObjects.
    void Fields(Engine::FieldVisitor& f) override;

    // The object's own active flag (not whether its parents are active).
    virtual bool Showing() const;
    // Where the element stands; Hide until the first show or hide, whatever the active flag.
    virtual ShowState CurrentShowState() const { return currentShowState_; }

    // Activates the object and shows it; `completed` runs once the element reached Show.
    // Throws InvalidOperationError when the object is already active.
    virtual void Show(bool animate, Callback completed);
    // Hides the object (it stays active until the hide animation ends); `completed` runs once
    // the element reached Hide. Throws InvalidOperationError when the object is inactive.
    virtual void Hide(bool animate, Callback completed);
    // Show(true) without a callback, for buttons.
    void Enter() { Show(true, nullptr); }
    // Hide(true) without a callback, for buttons.
    void Exit() { Hide(true, nullptr); }

    // A Routine that runs `enumerator` to its end and then calls `action` when there is one.
    static Engine::Routine WithCallback(Engine::Routine enumerator, Callback action);

    // The animator resolved at creation from `anim`, or null.
    IBaseAtomicAnimator* Animator() const { return animator_.get(); }

    bool _animate = false;
    AnimatorField anim;
    bool _addDependObjects = false;  // an editor switch only
    std::vector<Engine::Ref<Engine::SceneObject>> dependObjects;

  protected:
    // Resolves the animator; subclasses call it first.
    void OnCreate() override;
    // Activates the dependent objects; subclasses call it first.
    void OnEnable() override;
    // Deactivates the dependent objects that still exist; subclasses call it first.
    void OnDisable() override;
    // Runs when a show has finished, before the caller's callback; empty here.
    virtual void OnShowCompleted() {}
    // Runs when a hide has finished, before the caller's callback; empty here.
    virtual void OnHideCompleted() {}

    // Moves to `state`, switching the active flag first (handlers still read the old state).
    void SetCurrentShowState(ShowState state);
    // Switches the object's active flag and raises ShowStateChanged when it changed.
    void SetShowing(bool showing);

  private:
    // Screens come and go without their fades under reduced motion.
    bool WillAnimate(bool animate) const {
        return _animate && animate && animator_ && !Engine::Motion::reduced;
    }
    ShowState currentShowState_ = ShowState::Hide;
    std::shared_ptr<IBaseAtomicAnimator> animator_;
};

}  // namespace Vantrel::Essentials::UI
