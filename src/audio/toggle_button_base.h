// What the music and sound buttons share: a bool value record shown by one of two sprites and
// flipped by a click. Subscribed to the value from creation to destruction.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "object_essentials/value_field.h"

namespace Vantrel::Audio {

class ToggleButtonBase : public Engine::Component {
  public:
    // The value this button switches (nullptr when its field names none).
    ObjectEssentials::IValue<bool>* SwitchValue() const { return value_.Get(); }
    // The click: stores the opposite of the current state; the value's binder updates the look.
    void OnPointerClick();

  protected:
    // Binds to `field`'s value and shows its state; clicks come from `clicks` when given.
    void Attach(const ObjectEssentials::ValueField<bool>& field, Engine::Button* clicks);
    // Shows element 0 of the sprites while on, element 1 while off, on the image.
    virtual void ValueChanged(bool enable) = 0;
    void ShowOn(Engine::Image* image, const std::vector<Engine::Ref<Engine::Sprite>>& sprites,
                bool enable);
    void OnDestroy() override;

  private:
    Engine::Ref<ObjectEssentials::IValue<bool>> value_;
    Engine::Subscription click_;
};

}  // namespace Vantrel::Audio
