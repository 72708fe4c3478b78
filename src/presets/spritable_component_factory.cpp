/*
 * Wraps a component in the ISpritable adapter for its type, so a sprite renderer and a UI image
 * can be driven alike. ComponentToSpritable judges the given component alone; Create falls back to
 * GetComponent. Both return null when nothing fits.
 */
#include "presets/spritable_component_factory.h"

#include "presets/image_spritable.h"
#include "presets/sprite_spritable.h"

namespace Vantrel::Presets {

std::unique_ptr<ISpritable> SpritableComponentFactory::ComponentToSpritable(
    Engine::Component* component) {
    if (!component) return nullptr;
    if (auto* e = dynamic_cast<Engine::SpriteRenderer*>(component))
        return std::make_unique<SpriteSpritable>(e);
    if (auto* e = dynamic_cast<Engine::Image*>(component))
        return std::make_unique<ImageSpritable>(e);
    return nullptr;
}

std::unique_ptr<ISpritable> SpritableComponentFactory::Create(Engine::Component* component) {
    if (!component) return nullptr;
    // The component's own type wins: an Image is driven itself even where GetComponent would also
    // find a SpriteRenderer.
    if (auto own = ComponentToSpritable(component)) return own;
    if (auto* e = component->GetComponent<Engine::SpriteRenderer>()) return ComponentToSpritable(e);
    if (auto* e = component->GetComponent<Engine::Image>()) return ComponentToSpritable(e);
    return nullptr;
}

}  // namespace Vantrel::Presets
