// A data asset holding a list of colours in authored order: a building block for content.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/color.h"

namespace Vantrel::Presets {

class Colors final : public Engine::Asset {
  public:
    // The items, in list order.
    const std::vector<Engine::Color>& Items() const { return _items; }
    std::vector<Engine::Color>& Items() { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    // Saved as {"_items": [...]}.
    void Fields(Engine::FieldVisitor& f) override { f("_items", _items); }

  private:
    std::vector<Engine::Color> _items;
};

}  // namespace Vantrel::Presets
