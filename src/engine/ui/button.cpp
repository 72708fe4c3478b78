/*
 * Turns pointer input into clicks, one frame at a time. OnUpdate remembers in pressed_ that a
 * press landed on the button, and a release over it calls Click, which runs the authored calls and
 * then onClick. Touchable decides both whether input counts and whether the disabled tint shows,
 * so a canvas group or a full-screen ad that blocks the button also greys it.
 */
#include "engine/ui/button.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/services/ads.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_actions.h"

namespace Engine {

void Button::Fields(FieldVisitor& f) {
    f("_interactable", _interactable);
    f("_normalColor", _normalColor);
    f("_pressedColor", _pressedColor);
    f("_disabledColor", _disabledColor);
    f("_targetGraphic", _targetGraphic);
    f("_onClick", _onClick);
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = _targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::SetInteractable(bool on) {
    _interactable = on;
    if (!on) pressed_ = false;
    ApplyLook();
}

void Button::OnEnable() {
    Component::OnEnable();
    pressed_ = false;
    ApplyLook();
}

void Button::OnDisable() {
    Component::OnDisable();
    pressed_ = false;
}

bool Button::Touchable() const {
    if (!_interactable || !Ads::TouchReaches(Owner())) return false;
    // One enabled, non-interactable group on the button or anywhere above it is enough to block
    // it; an interactable group in between doesn't lift that.
    for (const Transform* t = &transform(); t; t = t->Parent())
        if (t->Owner().AnyComponent<CanvasGroup>(
                [](CanvasGroup* g) { return g->Enabled() && !g->Interactable(); }))
            return false;
    return true;
}

bool Button::HitsMe(Vector2 screen) const {
    // The topmost element under the finger decides: a button covered by a panel gets nothing.
    Graphic* hit = Canvas::Raycast(screen);
    // The hit may be a label or icon below the button in the hierarchy, which counts as the
    // button.
    return hit && hit->transform().IsChildOf(transform());
}

void Button::OnUpdate() {
    Component::OnUpdate();
    const bool touchable = Touchable();
    // Cancels the press for good: becoming touchable again before the release gives no click.
    if (!touchable) pressed_ = false;
    if (touchable && Input::GetPointerDown() && HitsMe(Input::PointerPressPosition()))
        pressed_ = true;
    if (Input::GetPointerUp() && pressed_) {
        pressed_ = false;
        if (touchable && HitsMe(Input::PointerPosition())) {
            // The look is updated before the click and nothing follows it, because a handler may
            // destroy this button.
            ApplyLook();
            Click();
            return;
        }
    }
    // A press forgotten without a release (the app lost focus) is no press.
    if (!Input::GetPointer()) pressed_ = false;
    ApplyLook();
}

void Button::Click() {
    // Turns empty if a handler destroys the button, which ends the loop before onClick is touched.
    Ref<Button> self(this);
    // Copies: a handler may rewire the button or destroy it.
    const std::vector<PersistentCall> calls = _onClick;
    for (const PersistentCall& call : calls) {
        Component* target = call.target.Get();
        if (!target) continue;
        if (!UIActions::Invoke(*target, call.method))
            Log::Error(fmt::format("Button {}: no handler \"{}\" on {}", Owner().Name(),
                                   call.method, target->ClassName()));
        if (!self) return;
    }
    onClick.Invoke();
}

void Button::ApplyLook() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    g->SetStateTint(!Touchable() ? _disabledColor : pressed_ ? _pressedColor : _normalColor);
}

}  // namespace Engine
