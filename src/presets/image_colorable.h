// Drives a UI image's colour; a destroyed element reads as nothing and ignores writes.
#pragma once

#include "engine/ui/image.h"
#include "presets/i_colorable.h"

namespace Vantrel::Presets {

class ImageColorable final : public IColorable {
  public:
    explicit ImageColorable(Engine::Image* element) : _element(element) {}
    Engine::Color GetColor() const override {
        auto* e = _element.Get();
        return e ? e->GetColor() : Engine::Color::Clear();
    }
    void SetColor(Engine::Color value) override {
        if (auto* e = _element.Get()) e->SetColor(value);
    }
    // The element driven.
    Engine::Image* Element() const { return _element.Get(); }

  private:
    Engine::Ref<Engine::Image> _element;
};

}  // namespace Vantrel::Presets
