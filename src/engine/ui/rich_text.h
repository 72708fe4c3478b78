// A UI label with inline markup: <b>, <i>, <color=#RRGGBB[AA]> and <size=N> (canvas units), each
// closed by its </tag>. Unknown or malformed tags are shown as written. Words wrap at the
// rectangle's width; '\n' breaks lines.
#pragma once

#include <string>
#include <vector>

#include "engine/core/draw_changes.h"
#include "engine/math/color.h"
#include "engine/render/font.h"
#include "engine/render/text_anchor.h"
#include "engine/render/text_cache.h"
#include "engine/ui/graphic.h"

namespace Engine {

class RichText final : public Graphic {
  public:
    // A stretch of text with one look.
    struct Run {
        std::string text;
        TextStyle style = TextStyle::Normal;
        Color color;
        int size = 0;
        bool operator==(const Run&) const = default;
    };

    RichText() { _raycastTarget = false; }
    void Fields(FieldVisitor& f) override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { DrawChanges::Assign(_text, std::move(text)); }
    Font* GetFont() const { return _font.Get(); }
    void SetFont(Font* font) { DrawChanges::Assign(_font, font); }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { DrawChanges::Assign(_fontSize, size); }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { DrawChanges::Assign(_alignment, a); }

    // Splits marked-up text into runs; colours are multiplied into `base`, sizes default to `size`.
    static std::vector<Run> Parse(const std::string& text, Color base, int size);
    void DrawUI(const UIDrawContext& ctx) override;

  private:
    std::string _text;
    Ref<Font> _font;
    int _fontSize = 40;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _wrap = true;
};

}  // namespace Engine
