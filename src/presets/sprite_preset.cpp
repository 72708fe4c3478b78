/*
 * Hands a new preset value to the target adapter as a bare sprite pointer, or reports a missing
 * target; SpritableComponentFactory makes the adapters.
 */
#include "presets/sprite_preset.h"

#include "presets/element_adapters.h"

namespace Vantrel::Presets {

void SpritePreset::OnSetValue(const Engine::Ref<Engine::Sprite>& value) {
    if (ISpritable* target = Target())
        target->SetSprite(value.Get());
    else
        ReportNoTarget();
}

std::unique_ptr<ISpritable> SpritePreset::GetTarget(Engine::Component* component) {
    return SpritableComponentFactory::Create(component);
}

}  // namespace Vantrel::Presets
