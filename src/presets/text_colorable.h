// Drives a UI text label's colour; a destroyed element reads as nothing and ignores writes.
#pragma once

#include "engine/ui/text.h"
#include "presets/i_colorable.h"

namespace Vantrel::Presets {

class TextColorable final : public IColorable {
  public:
    explicit TextColorable(Engine::Text* element) : _element(element) {}
    Engine::Color GetColor() const override {
        auto* e = _element.Get();
        return e ? e->GetColor() : Engine::Color::Clear();
    }
    void SetColor(Engine::Color value) override {
        if (auto* e = _element.Get()) e->SetColor(value);
    }
    // The element driven.
    Engine::Text* Element() const { return _element.Get(); }

  private:
    Engine::Ref<Engine::Text> _element;
};

}  // namespace Vantrel::Presets
