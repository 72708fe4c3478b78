// Drives a text mesh's string; a destroyed element reads as nothing and ignores writes.
#pragma once

#include "engine/render/text_mesh.h"
#include "presets/i_textable.h"

namespace Vantrel::Presets {

class TextMeshTextable final : public ITextable {
  public:
    explicit TextMeshTextable(Engine::TextMesh* element) : _element(element) {}
    std::string GetText() const override {
        auto* e = _element.Get();
        return e ? e->GetText() : std::string();
    }
    void SetText(const std::string& value) override {
        if (auto* e = _element.Get()) e->SetText(value);
    }
    // The element driven.
    Engine::TextMesh* Element() const { return _element.Get(); }

  private:
    Engine::Ref<Engine::TextMesh> _element;
};

}  // namespace Vantrel::Presets
