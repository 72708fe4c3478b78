// A data asset holding one value, a colour: a building block for authored content.
#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/math/color.h"

namespace Vantrel::Presets {

class Color final : public Engine::Asset {
  public:
    // The held value.
    const Engine::Color& Value() const { return _value; }
    void SetValue(Engine::Color v) { _value = std::move(v); }
    operator Engine::Color() const { return _value; }  // NOLINT: stands for its value
    // Saved as {"_value": ...}.
    void Fields(Engine::FieldVisitor& f) override { f("_value", _value); }

  private:
    Engine::Color _value{Engine::Color::Clear()};
};

}  // namespace Vantrel::Presets
