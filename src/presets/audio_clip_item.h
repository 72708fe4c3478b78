// A data asset holding one value, a sound clip: a building block for authored content.
#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/audio/audio_clip.h"

namespace Vantrel::Presets {

class AudioClipItem final : public Engine::Asset {
  public:
    // The held value.
    const Engine::Ref<Engine::AudioClip>& Value() const { return _value; }
    void SetValue(Engine::Ref<Engine::AudioClip> v) { _value = std::move(v); }
    operator Engine::AudioClip*() const { return _value.Get(); }  // NOLINT: stands for its value
    // Saved as {"_value": ...}.
    void Fields(Engine::FieldVisitor& f) override { f("_value", _value); }

  private:
    Engine::Ref<Engine::AudioClip> _value{};
};

}  // namespace Vantrel::Presets
