// Data assets that hold one authored value ({"_value": ...}) or a list in authored order
// ({"_items": [...]}): building blocks for content. Color, String, SpriteItem and AudioClipItem
// are ValueAssets; Colors, Strings, Sprites and AudioClips are ListAssets.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "presets/zero_value.h"

namespace Vantrel::Presets {

template <class T>
class ValueAsset final : public Engine::Asset {
  public:
    const T& Value() const { return _value; }
    void SetValue(T v) { _value = std::move(v); }
    operator const T&() const { return _value; }  // NOLINT: stands for its value
    const T& ToString() const requires std::is_same_v<T, std::string> { return _value; }
    void Fields(Engine::FieldVisitor& f) override { f("_value", _value); }

  private:
    T _value = ZeroValue<T>();
};

template <class T>
class ListAsset final : public Engine::Asset {
  public:
    const std::vector<T>& Items() const { return _items; }
    std::vector<T>& Items() { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    void Fields(Engine::FieldVisitor& f) override { f("_items", _items); }

  private:
    std::vector<T> _items;
};

using Color = ValueAsset<Engine::Color>;
using Colors = ListAsset<Engine::Color>;
using String = ValueAsset<std::string>;
using Strings = ListAsset<std::string>;
using SpriteItem = ValueAsset<Engine::Ref<Engine::Sprite>>;
using Sprites = ListAsset<Engine::Ref<Engine::Sprite>>;
using AudioClipItem = ValueAsset<Engine::Ref<Engine::AudioClip>>;
using AudioClips = ListAsset<Engine::Ref<Engine::AudioClip>>;

}  // namespace Vantrel::Presets
