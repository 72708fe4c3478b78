// What the text components share (the UI label, the marked-up label, world-space text): the
// string, its font and font style, and how its lines line up. Every setter marks the change.
#pragma once

#include <string>

#include "engine/core/draw_changes.h"
#include "engine/core/object.h"
#include "engine/render/font.h"
#include "engine/render/text_anchor.h"
#include "engine/render/text_cache.h"

namespace Engine {

class TextLook {
  public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { DrawChanges::Assign(_text, std::move(text)); }
    Font* GetFont() const { return _font.Get(); }
    void SetFont(Font* font) { DrawChanges::Assign(_font, font); }
    TextStyle FontStyle() const { return _fontStyle; }
    void SetFontStyle(TextStyle s) { DrawChanges::Assign(_fontStyle, s); }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { DrawChanges::Assign(_alignment, a); }

  protected:
    std::string _text;
    Ref<Font> _font;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    TextStyle _fontStyle = TextStyle::Normal;
};

// The UI labels' look: a size in canvas units, and long lines wrapped at the rectangle's width
// (or left to overflow it).
class LabelLook : public TextLook {
  public:
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { DrawChanges::Assign(_fontSize, size); }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool on) { DrawChanges::Assign(_wrap, on); }

  protected:
    int _fontSize = 40;
    bool _wrap = true;
};

}  // namespace Engine
