/*
 * Keeps a two-state button in step with a bool value. A click only writes the value; the look
 * changes through the value's binder.
 */
#include "audio/toggle_button_base.h"

namespace Vantrel::Audio {

void ToggleButtonBase::Attach(const ObjectEssentials::ValueField<bool>& field,
                              Engine::Button* clicks) {
    value_ = field.Item();
    if (clicks) click_ = clicks->onClick.Connect([this] { OnPointerClick(); });
    ObjectEssentials::IValue<bool>* v = value_.Get();
    if (!v) return;
    // Shown directly once, so the look is right before any change arrives.
    ValueChanged(v->Get());
    // `this` is also the key OnDestroy unbinds with; the callback holds a raw pointer and must not
    // outlive the component.
    v->Binder().Bind([this](bool enable) { ValueChanged(enable); }, this);
}

void ToggleButtonBase::OnPointerClick() {
    if (ObjectEssentials::IValue<bool>* v = value_.Get()) v->Set(!v->Get());
}

void ToggleButtonBase::ShowOn(Engine::Image* image,
                              const std::vector<Engine::Ref<Engine::Sprite>>& sprites,
                              bool enable) {
    const std::size_t index = enable ? 0 : 1;
    if (image && index < sprites.size()) image->SetSprite(sprites[index].Get());
}

void ToggleButtonBase::OnDestroy() {
    Engine::Component::OnDestroy();
    if (ObjectEssentials::IValue<bool>* v = value_.Get()) v->Binder().UnBind(this);
    click_.Cancel();
}

}  // namespace Vantrel::Audio
