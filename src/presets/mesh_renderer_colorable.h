// Drives the colour of a mesh renderer's own quad; a destroyed element reads as nothing and ignores
// writes.
#pragma once

#include "engine/render/mesh_renderer.h"
#include "presets/i_colorable.h"

namespace Vantrel::Presets {

class MeshRendererColorable final : public IColorable {
  public:
    explicit MeshRendererColorable(Engine::MeshRenderer* element) : _element(element) {}
    Engine::Color GetColor() const override {
        auto* e = _element.Get();
        return e ? e->GetColor() : Engine::Color::Clear();
    }
    void SetColor(Engine::Color value) override {
        if (auto* e = _element.Get()) e->SetColor(value);
    }
    // The element driven.
    Engine::MeshRenderer* Element() const { return _element.Get(); }

  private:
    Engine::Ref<Engine::MeshRenderer> _element;
};

}  // namespace Vantrel::Presets
