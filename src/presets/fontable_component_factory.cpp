/*
 * Wraps a text component in the adapter that reads and writes its font, trying the component
 * itself before the others on its object; null means that neither kind was found.
 */
#include "presets/fontable_component_factory.h"

#include "presets/text_legacy_fontable.h"
#include "presets/text_mesh_fontable.h"

namespace Vantrel::Presets {

std::unique_ptr<IFontable> FontableComponentFactory::ComponentToTextable(
    Engine::Component* component) {
    if (!component) return nullptr;
    if (auto* e = dynamic_cast<Engine::Text*>(component))
        return std::make_unique<TextLegacyFontable>(e);
    if (auto* e = dynamic_cast<Engine::TextMesh*>(component))
        return std::make_unique<TextMeshFontable>(e);
    return nullptr;
}

std::unique_ptr<IFontable> FontableComponentFactory::Create(Engine::Component* component) {
    if (!component) return nullptr;
    if (auto own = ComponentToTextable(component)) return own;
    // Reached only when the component itself is neither kind; with both on the object, Text is
    // taken and TextMesh is not looked up.
    if (auto* e = component->GetComponent<Engine::Text>()) return ComponentToTextable(e);
    if (auto* e = component->GetComponent<Engine::TextMesh>()) return ComponentToTextable(e);
    return nullptr;
}

}  // namespace Vantrel::Presets
