// Drives a UI text label's string; a destroyed element reads as nothing and ignores writes.
#pragma once

#include "engine/ui/text.h"
#include "presets/i_textable.h"

namespace Vantrel::Presets {

class TextLegacyTextable final : public ITextable {
  public:
    explicit TextLegacyTextable(Engine::Text* element) : _element(element) {}
    std::string GetText() const override {
        auto* e = _element.Get();
        return e ? e->GetText() : std::string();
    }
    void SetText(const std::string& value) override {
        if (auto* e = _element.Get()) e->SetText(value);
    }
    // The element driven.
    Engine::Text* Element() const { return _element.Get(); }

  private:
    Engine::Ref<Engine::Text> _element;
};

}  // namespace Vantrel::Presets
