// What a preset component drives: an element property holding a sprite.
#pragma once

#include "engine/render/sprite.h"

namespace Vantrel::Presets {

class ISpritable {
  public:
    virtual ~ISpritable() = default;
    // The element's current value.
    virtual Engine::Sprite* GetSprite() const = 0;
    // Sets the element's value.
    virtual void SetSprite(Engine::Sprite* value) = 0;
};

}  // namespace Vantrel::Presets
