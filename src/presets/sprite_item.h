// A data asset holding one value, a sprite: a building block for authored content.
#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/render/sprite.h"

namespace Vantrel::Presets {

class SpriteItem final : public Engine::Asset {
  public:
    // The held value.
    const Engine::Ref<Engine::Sprite>& Value() const { return _value; }
    void SetValue(Engine::Ref<Engine::Sprite> v) { _value = std::move(v); }
    operator Engine::Sprite*() const { return _value.Get(); }  // NOLINT: stands for its value
    // Saved as {"_value": ...}.
    void Fields(Engine::FieldVisitor& f) override { f("_value", _value); }

  private:
    Engine::Ref<Engine::Sprite> _value{};
};

}  // namespace Vantrel::Presets
