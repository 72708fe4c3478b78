/*
 * Wraps a scene component in the adapter that reads and writes its colour. Create tries the
 * component itself first, then searches its object kind by kind, and both paths build the adapter
 * through ComponentToColorable. A null result means that no supported kind was found.
 */
#include "presets/colorable_component_factory.h"

#include "presets/camera_colorable.h"
#include "presets/image_colorable.h"
#include "presets/mesh_renderer_colorable.h"
#include "presets/sprite_colorable.h"
#include "presets/text_colorable.h"

namespace Vantrel::Presets {

std::unique_ptr<IColorable> ColorableComponentFactory::ComponentToColorable(
    Engine::Component* component) {
    if (!component) return nullptr;
    // The cast also matches classes derived from a kind, so the first test that succeeds decides
    // the adapter.
    if (auto* e = dynamic_cast<Engine::SpriteRenderer*>(component))
        return std::make_unique<SpriteColorable>(e);
    if (auto* e = dynamic_cast<Engine::Image*>(component))
        return std::make_unique<ImageColorable>(e);
    if (auto* e = dynamic_cast<Engine::Text*>(component)) return std::make_unique<TextColorable>(e);
    if (auto* e = dynamic_cast<Engine::MeshRenderer*>(component))
        return std::make_unique<MeshRendererColorable>(e);
    if (auto* e = dynamic_cast<Engine::Camera*>(component))
        return std::make_unique<CameraColorable>(e);
    return nullptr;
}

std::unique_ptr<IColorable> ColorableComponentFactory::Create(Engine::Component* component) {
    if (!component) return nullptr;
    // The component itself wins over the kind order: a Camera passed in is driven even when its
    // object also has a SpriteRenderer.
    if (auto own = ComponentToColorable(component)) return own;
    if (auto* e = component->GetComponent<Engine::SpriteRenderer>()) return ComponentToColorable(e);
    if (auto* e = component->GetComponent<Engine::Image>()) return ComponentToColorable(e);
    if (auto* e = component->GetComponent<Engine::Text>()) return ComponentToColorable(e);
    if (auto* e = component->GetComponent<Engine::MeshRenderer>()) return ComponentToColorable(e);
    if (auto* e = component->GetComponent<Engine::Camera>()) return ComponentToColorable(e);
    return nullptr;
}

}  // namespace Vantrel::Presets
