// A UI text label: a string in a font, size (canvas units) and colour, placed in its rectangle by
// a nine-way alignment and wrapped at the rectangle's width. Rasterised through the text cache.
#pragma once

#include "engine/render/text_look.h"
#include "engine/ui/graphic.h"

namespace Engine {

class Text final : public Graphic, public LabelLook {
  public:
    Text() { _raycastTarget = false; }
    void Fields(FieldVisitor& f) override;
    void DrawUI(const UIDrawContext& ctx) override;
};

// Places a w x h block in a box by an anchor; returns the block's top-left corner, whole pixels.
Vector2 AlignBlock(TextAnchor a, float x, float y, float boxW, float boxH, float w, float h);

}  // namespace Engine
