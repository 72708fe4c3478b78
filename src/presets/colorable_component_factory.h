// Picks the colorable adapter for a scene element: the given component itself when it is
// one of the kinds (SpriteRenderer, Image, Text, MeshRenderer, Camera, in this order), else the
// first of those kinds on its object.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "presets/i_colorable.h"

namespace Vantrel::Presets {

class ColorableComponentFactory {
  public:
    // The adapter for `component` or an element on its object; nullptr when there is none.
    static std::unique_ptr<IColorable> Create(Engine::Component* component);
    // The adapter for `component` itself when it is one of the kinds; nullptr otherwise.
    static std::unique_ptr<IColorable> ComponentToColorable(Engine::Component* component);
};

}  // namespace Vantrel::Presets
