// A clickable UI element: a press that starts on it and a release that ends on it is a click.
// Its target graphic is tinted for the normal, pressed and disabled looks. Listeners come from
// code (onClick) and from the authored `_onClick` list of (target component, method name).
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace Engine {

class Button final : public Component {
  public:
    // One authored listener: a method registered in UIActions, called on `target`.
    struct PersistentCall {
        Ref<Component> target;
        std::string method;
        void Fields(FieldVisitor& f) {
            f("target", target);
            f("method", method);
        }
    };

    void Fields(FieldVisitor& f) override;

    // Raised on every click, after the authored listeners.
    Event<> onClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Whether a press that began on the button is being held.
    bool IsPressed() const { return pressed_; }
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g) { _targetGraphic = g; }
    const std::vector<PersistentCall>& PersistentCalls() const { return _onClick; }
    // Adds an authored-style listener: `method` (registered in UIActions) called on `target`.
    void AddPersistentListener(Component* target, std::string method) {
        _onClick.push_back({Ref<Component>(target), std::move(method)});
    }
    // Clicks the button as a finger would (also when not interactable: tests and keyboard paths
    // check that themselves).
    void Click();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  private:
    bool Touchable() const;
    bool HitsMe(Vector2 screen) const;
    void ApplyLook();

    bool _interactable = true;
    Color _normalColor = Color::White();
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Graphic> _targetGraphic;
    std::vector<PersistentCall> _onClick;
    bool pressed_ = false;
};

}  // namespace Engine
