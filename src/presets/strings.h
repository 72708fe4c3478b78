// A data asset holding a list of texts in authored order: a building block for content.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace Vantrel::Presets {

class Strings final : public Engine::Asset {
  public:
    // The items, in list order.
    const std::vector<std::string>& Items() const { return _items; }
    std::vector<std::string>& Items() { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    // Saved as {"_items": [...]}.
    void Fields(Engine::FieldVisitor& f) override { f("_items", _items); }

  private:
    std::vector<std::string> _items;
};

}  // namespace Vantrel::Presets
