// A data asset holding a list of sound clips in authored order: a building block for content.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/audio_clip.h"

namespace Vantrel::Presets {

class AudioClips final : public Engine::Asset {
  public:
    // The items, in list order.
    const std::vector<Engine::Ref<Engine::AudioClip>>& Items() const { return _items; }
    std::vector<Engine::Ref<Engine::AudioClip>>& Items() { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    // Saved as {"_items": [...]}.
    void Fields(Engine::FieldVisitor& f) override { f("_items", _items); }

  private:
    std::vector<Engine::Ref<Engine::AudioClip>> _items;
};

}  // namespace Vantrel::Presets
