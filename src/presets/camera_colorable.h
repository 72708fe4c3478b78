// Drives a camera's background colour; a destroyed element reads as nothing and ignores writes.
#pragma once

#include "engine/render/camera.h"
#include "presets/i_colorable.h"

namespace Vantrel::Presets {

class CameraColorable final : public IColorable {
  public:
    explicit CameraColorable(Engine::Camera* element) : _element(element) {}
    Engine::Color GetColor() const override {
        auto* e = _element.Get();
        return e ? e->BackgroundColor() : Engine::Color::Clear();
    }
    void SetColor(Engine::Color value) override {
        if (auto* e = _element.Get()) e->SetBackgroundColor(value);
    }
    // The element driven.
    Engine::Camera* Element() const { return _element.Get(); }

  private:
    Engine::Ref<Engine::Camera> _element;
};

}  // namespace Vantrel::Presets
