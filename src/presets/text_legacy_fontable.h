// Drives a UI text label's font; a destroyed element reads as nothing and ignores writes.
#pragma once

#include "engine/ui/text.h"
#include "presets/i_fontable.h"

namespace Vantrel::Presets {

class TextLegacyFontable final : public IFontable {
  public:
    explicit TextLegacyFontable(Engine::Text* element) : _element(element) {}
    Engine::Font* GetFont() const override {
        auto* e = _element.Get();
        return e ? e->GetFont() : nullptr;
    }
    void SetFont(Engine::Font* value) override {
        if (auto* e = _element.Get()) e->SetFont(value);
    }
    // The element driven.
    Engine::Text* Element() const { return _element.Get(); }

  private:
    Engine::Ref<Engine::Text> _element;
};

}  // namespace Vantrel::Presets
