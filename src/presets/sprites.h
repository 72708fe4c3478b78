// A data asset holding a list of sprites in authored order: a building block for content.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/sprite.h"

namespace Vantrel::Presets {

class Sprites final : public Engine::Asset {
  public:
    // The items, in list order.
    const std::vector<Engine::Ref<Engine::Sprite>>& Items() const { return _items; }
    std::vector<Engine::Ref<Engine::Sprite>>& Items() { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    // Saved as {"_items": [...]}.
    void Fields(Engine::FieldVisitor& f) override { f("_items", _items); }

  private:
    std::vector<Engine::Ref<Engine::Sprite>> _items;
};

}  // namespace Vantrel::Presets
