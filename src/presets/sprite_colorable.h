// Drives a sprite renderer's tint colour; a destroyed element reads as nothing and ignores writes.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "presets/i_colorable.h"

namespace Vantrel::Presets {

class SpriteColorable final : public IColorable {
  public:
    explicit SpriteColorable(Engine::SpriteRenderer* element) : _element(element) {}
    Engine::Color GetColor() const override {
        auto* e = _element.Get();
        return e ? e->GetColor() : Engine::Color::Clear();
    }
    void SetColor(Engine::Color value) override {
        if (auto* e = _element.Get()) e->SetColor(value);
    }
    // The element driven.
    Engine::SpriteRenderer* Element() const { return _element.Get(); }

  private:
    Engine::Ref<Engine::SpriteRenderer> _element;
};

}  // namespace Vantrel::Presets
