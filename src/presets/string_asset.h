// A data asset holding one value, a text: a building block for authored content.
#pragma once

#include <string>

#include "engine/assets/asset.h"

namespace Vantrel::Presets {

class String final : public Engine::Asset {
  public:
    // The held value.
    const std::string& Value() const { return _value; }
    void SetValue(std::string v) { _value = std::move(v); }
    // Its text form is the string itself.
    const std::string& ToString() const { return _value; }
    operator const std::string&() const { return _value; }  // NOLINT: stands for its value
    // Saved as {"_value": ...}.
    void Fields(Engine::FieldVisitor& f) override { f("_value", _value); }

  private:
    std::string _value{};
};

}  // namespace Vantrel::Presets
