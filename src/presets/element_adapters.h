// The adapters between preset components and scene elements, and the factories that pick one for
// a component. ElementAdapter<I, E> drives element kind E through contract I (a destroyed element
// reads as the zero value and ignores writes); a factory tries its adapters' element kinds in
// order, first on the component itself, then among the components of its object.
#pragma once

#include <memory>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presets/element_values.h"
#include "presets/zero_value.h"

namespace Vantrel::Presets {

template <class Interface, class Element, class Access = typename Interface::Access>
class ElementAdapter final : public Interface {
  public:
    using ElementType = Element;
    using Value = typename Interface::Value;

    explicit ElementAdapter(Element* element) : _element(element) {}
    Value Get() const override {
        auto* e = _element.Get();
        return e ? Value(Access::Get(*e)) : ZeroValue<Value>();
    }
    void Set(const Value& value) override {
        if (auto* e = _element.Get()) Access::Set(*e, value);
    }
    // The element driven.
    Element* GetElement() const { return _element.Get(); }

  private:
    Engine::Ref<Element> _element;
};

template <class Interface, class... Adapters>
class ComponentAdapterFactory {
  public:
    // The adapter for `component` or for the first element of the kinds on its object; nullptr
    // when there is none.
    static std::unique_ptr<Interface> Create(Engine::Component* component) {
        if (!component) return nullptr;
        if (auto own = ForComponent(component)) return own;
        std::unique_ptr<Interface> out;
        (void)((out = OnObject<Adapters>(*component)) || ...);
        return out;
    }
    // The adapter for `component` itself when it is one of the kinds; nullptr otherwise.
    static std::unique_ptr<Interface> ForComponent(Engine::Component* component) {
        if (!component) return nullptr;
        std::unique_ptr<Interface> out;
        (void)((out = IfKind<Adapters>(component)) || ...);
        return out;
    }

  private:
    template <class A>
    static std::unique_ptr<Interface> IfKind(Engine::Component* component) {
        auto* e = dynamic_cast<typename A::ElementType*>(component);
        return e ? std::make_unique<A>(e) : nullptr;
    }
    template <class A>
    static std::unique_ptr<Interface> OnObject(Engine::Component& component) {
        auto* e = component.GetComponent<typename A::ElementType>();
        return e ? std::make_unique<A>(e) : nullptr;
    }
};

struct CameraBackground {
    static Engine::Color Get(const Engine::Camera& e) { return e.BackgroundColor(); }
    static void Set(Engine::Camera& e, Engine::Color v) { e.SetBackgroundColor(v); }
};

using SpriteColorable = ElementAdapter<IColorable, Engine::SpriteRenderer>;
using ImageColorable = ElementAdapter<IColorable, Engine::Image>;
using TextColorable = ElementAdapter<IColorable, Engine::Text>;
using MeshRendererColorable = ElementAdapter<IColorable, Engine::MeshRenderer>;
using CameraColorable = ElementAdapter<IColorable, Engine::Camera, CameraBackground>;
using SpriteSpritable = ElementAdapter<ISpritable, Engine::SpriteRenderer>;
using ImageSpritable = ElementAdapter<ISpritable, Engine::Image>;
using TextLegacyTextable = ElementAdapter<ITextable, Engine::Text>;
using TextMeshTextable = ElementAdapter<ITextable, Engine::TextMesh>;
using TextLegacyFontable = ElementAdapter<IFontable, Engine::Text>;
using TextMeshFontable = ElementAdapter<IFontable, Engine::TextMesh>;

using ColorableComponentFactory =
    ComponentAdapterFactory<IColorable, SpriteColorable, ImageColorable, TextColorable,
                            MeshRendererColorable, CameraColorable>;
using SpritableComponentFactory =
    ComponentAdapterFactory<ISpritable, SpriteSpritable, ImageSpritable>;
using TextableComponentFactory =
    ComponentAdapterFactory<ITextable, TextLegacyTextable, TextMeshTextable>;
using FontableComponentFactory =
    ComponentAdapterFactory<IFontable, TextLegacyFontable, TextMeshFontable>;

// A font holder standing in for the rich-text label: it keeps the font it is given and drives
// nothing; no factory makes one.
class RichTextFontable final : public IFontable {
  public:
    Engine::Font* Get() const override { return _font.Get(); }
    void Set(Engine::Font* const& value) override { _font = value; }

  private:
    Engine::Ref<Engine::Font> _font;
};

}  // namespace Vantrel::Presets
