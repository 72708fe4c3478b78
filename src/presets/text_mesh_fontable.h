// Drives a text mesh's font; a destroyed element reads as nothing and ignores writes.
#pragma once

#include "engine/render/text_mesh.h"
#include "presets/i_fontable.h"

namespace Vantrel::Presets {

class TextMeshFontable final : public IFontable {
  public:
    explicit TextMeshFontable(Engine::TextMesh* element) : _element(element) {}
    Engine::Font* GetFont() const override {
        auto* e = _element.Get();
        return e ? e->GetFont() : nullptr;
    }
    void SetFont(Engine::Font* value) override {
        if (auto* e = _element.Get()) e->SetFont(value);
    }
    // The element driven.
    Engine::TextMesh* Element() const { return _element.Get(); }

  private:
    Engine::Ref<Engine::TextMesh> _element;
};

}  // namespace Vantrel::Presets
