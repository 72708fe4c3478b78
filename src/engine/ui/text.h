// A UI text label: a string in a font, size (canvas units) and colour, placed in its rectangle by
// a nine-way alignment and wrapped at the rectangle's width. Rasterised through the text cache.
#pragma once

#include <string>

#include "engine/core/draw_changes.h"
#include "engine/render/font.h"
#include "engine/render/text_anchor.h"
#include "engine/render/text_cache.h"
#include "engine/ui/graphic.h"

namespace Engine {

class Text final : public Graphic {
  public:
    Text() { _raycastTarget = false; }
    void Fields(FieldVisitor& f) override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { DrawChanges::Assign(_text, std::move(text)); }
    Font* GetFont() const { return _font.Get(); }
    void SetFont(Font* font) { DrawChanges::Assign(_font, font); }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { DrawChanges::Assign(_fontSize, size); }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { DrawChanges::Assign(_alignment, a); }
    TextStyle FontStyle() const { return _fontStyle; }
    void SetFontStyle(TextStyle s) { DrawChanges::Assign(_fontStyle, s); }
    // Whether long lines wrap at the rectangle's width (otherwise they overflow it).
    bool Wrap() const { return _wrap; }
    void SetWrap(bool on) { DrawChanges::Assign(_wrap, on); }

    void DrawUI(const UIDrawContext& ctx) override;

  private:
    std::string _text;
    Ref<Font> _font;
    int _fontSize = 40;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    TextStyle _fontStyle = TextStyle::Normal;
    bool _wrap = true;
};

// Places a w x h block in a box by an anchor; returns the block's top-left corner, whole pixels.
Vector2 AlignBlock(TextAnchor a, float x, float y, float boxW, float boxH, float w, float h);

}  // namespace Engine
