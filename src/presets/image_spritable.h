// Drives a UI image's sprite; a destroyed element reads as nothing and ignores writes.
#pragma once

#include "engine/ui/image.h"
#include "presets/i_spritable.h"

namespace Vantrel::Presets {

class ImageSpritable final : public ISpritable {
  public:
    explicit ImageSpritable(Engine::Image* element) : _element(element) {}
    Engine::Sprite* GetSprite() const override {
        auto* e = _element.Get();
        return e ? e->GetSprite() : nullptr;
    }
    void SetSprite(Engine::Sprite* value) override {
        if (auto* e = _element.Get()) e->SetSprite(value);
    }
    // The element driven.
    Engine::Image* Element() const { return _element.Get(); }

  private:
    Engine::Ref<Engine::Image> _element;
};

}  // namespace Vantrel::Presets
