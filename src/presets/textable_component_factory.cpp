/*
 * Wraps a component in the ITextable adapter for its type, so UI texts and text meshes can be
 * driven alike. ComponentToTextable judges the given component alone, while Create also tries
 * GetComponent. Both return null when nothing fits.
 */
#include "presets/textable_component_factory.h"

#include "presets/text_legacy_textable.h"
#include "presets/text_mesh_textable.h"

namespace Vantrel::Presets {

std::unique_ptr<ITextable> TextableComponentFactory::ComponentToTextable(
    Engine::Component* component) {
    if (!component) return nullptr;
    if (auto* e = dynamic_cast<Engine::Text*>(component))
        return std::make_unique<TextLegacyTextable>(e);
    if (auto* e = dynamic_cast<Engine::TextMesh*>(component))
        return std::make_unique<TextMeshTextable>(e);
    return nullptr;
}

std::unique_ptr<ITextable> TextableComponentFactory::Create(Engine::Component* component) {
    if (!component) return nullptr;
    if (auto own = ComponentToTextable(component)) return own;
    // Reached only if the component is neither type itself; a Text is preferred over a TextMesh
    // when both are found.
    if (auto* e = component->GetComponent<Engine::Text>()) return ComponentToTextable(e);
    if (auto* e = component->GetComponent<Engine::TextMesh>()) return ComponentToTextable(e);
    return nullptr;
}

}  // namespace Vantrel::Presets
