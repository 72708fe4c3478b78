/*
 * Drives an object's active flag from the show state. Show and Hide enter an animation state
 * first, then run a finishing step that sets the final state, calls the hook and then the caller's
 * callback. That step runs at once, or after the animator's Routine when animation applies.
 */
#include "ui_essentials/show_hidable.h"

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"

namespace Vantrel::Essentials::UI {

void ShowHidable::Fields(Engine::FieldVisitor& f) {
    f("_animate", _animate);
    f("anim", anim);
    f("_addDependObjects", _addDependObjects);
    f("dependObjects", dependObjects);
}

bool ShowHidable::Showing() const {
    return Owner().ActiveSelf();
}

void ShowHidable::SetShowing(bool showing) {
    // An unchanged flag raises no event.
    if (showing == Owner().ActiveSelf()) return;
    Owner().SetActive(showing);
    ShowStateChanged.Invoke(this, showing);
}

// Switches the flag only where the new state needs it. From Hide with an inactive object,
// ShowAnimation activates it; the later Show finds it active and changes the state alone.
// HideAnimation leaves the flag untouched.
void ShowHidable::SetCurrentShowState(ShowState state) {
    if (state == currentShowState_) return;
    const bool active = Owner().ActiveSelf();
    if ((state == ShowState::ShowAnimation || state == ShowState::Show) && !active)
        SetShowing(true);
    else if (state == ShowState::Hide && active)
        SetShowing(false);
    currentShowState_ = state;
}

void ShowHidable::OnCreate() {
    Component::OnCreate();
    animator_ = anim.GetAnimator(*this);
}

void ShowHidable::OnEnable() {
    Component::OnEnable();
    // A copy: activating a dependent object may run code that edits the list.
    auto objects = dependObjects;
    for (auto& o : objects)
        if (o) o->SetActive(true);
}

void ShowHidable::OnDisable() {
    Component::OnDisable();
    auto objects = dependObjects;
    for (auto& o : objects)
        if (o) o->SetActive(false);
}

void ShowHidable::Show(bool animate, Callback completed) {
    // Tests the flag, not the state, so a show during a hide animation throws too.
    if (Owner().ActiveSelf())
        throw Engine::InvalidOperationError("Show: '" + Owner().Name() + "' is already showing");
    SetCurrentShowState(ShowState::ShowAnimation);
    auto finish = [this, completed = std::move(completed)] {
        SetCurrentShowState(ShowState::Show);
        OnShowCompleted();
        if (completed) completed();
    };
    // The animator is resolved at creation, which the activation above may just have run.
    if (WillAnimate(animate)) {
        StartRoutine(WithCallback(animator_->PlayEnumerator("Show"), std::move(finish)));
        return;
    }
    finish();
}

void ShowHidable::Hide(bool animate, Callback completed) {
    if (!Owner().ActiveSelf())
        throw Engine::InvalidOperationError("Hide: '" + Owner().Name() + "' is not showing");
    // The object stays active here so that the animation can be seen; the finishing step
    // deactivates it.
    SetCurrentShowState(ShowState::HideAnimation);
    auto finish = [this, completed = std::move(completed)] {
        // Deactivates the object, so the hook and the callback below run with it already inactive.
        SetCurrentShowState(ShowState::Hide);
        OnHideCompleted();
        if (completed) completed();
    };
    if (WillAnimate(animate)) {
        StartRoutine(WithCallback(animator_->PlayEnumerator("Hide"), std::move(finish)));
        return;
    }
    finish();
}

// Both parameters are taken by value, so the coroutine keeps them alive while it waits.
Engine::Routine ShowHidable::WithCallback(Engine::Routine enumerator, Callback action) {
    co_await std::move(enumerator);
    if (action) action();
}

}  // namespace Vantrel::Essentials::UI
