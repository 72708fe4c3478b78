// Picks the fontable adapter for a scene element: the given component itself when it is
// one of the kinds (Text, TextMesh, in this order), else the first of those kinds on its object.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "presets/i_fontable.h"

namespace Vantrel::Presets {

class FontableComponentFactory {
  public:
    // The adapter for `component` or an element on its object; nullptr when there is none.
    static std::unique_ptr<IFontable> Create(Engine::Component* component);
    // The adapter for `component` itself when it is one of the kinds; nullptr otherwise.
    // (The fontable factory's adapting step carries the textable name.)
    static std::unique_ptr<IFontable> ComponentToTextable(Engine::Component* component);
};

}  // namespace Vantrel::Presets
