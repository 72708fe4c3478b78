/*
 * Draws the label as a single textured quad: the font size is scaled to pixels, the text cache
 * supplies one texture for the whole block, and AlignBlock places it in the rectangle.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace Engine {

void Text::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("_text", _text);
    f("_font", _font);
    f("_fontSize", _fontSize);
    f("_alignment", _alignment);
    f("_fontStyle", _fontStyle);
    f("_wrap", _wrap);
}

// A block larger than its box is not clipped here: a width of 120 centred in a box of 100 at x = 0
// starts at -10.
Vector2 AlignBlock(TextAnchor a, float x, float y, float boxW, float boxH, float w, float h) {
    const int col = AnchorColumn(a), row = AnchorRow(a);
    const float px = col == 0 ? x : col == 1 ? x + (boxW - w) / 2 : x + boxW - w;
    const float py = row == 0 ? y : row == 1 ? y + (boxH - h) / 2 : y + boxH - h;
    return {std::round(px), std::round(py)};
}

void Text::DrawUI(const UIDrawContext& ctx) {
    const Color c = DrawColor(ctx.alpha);
    if (_text.empty() || c.a <= 0) return;
    const int px = static_cast<int>(std::lround(_fontSize * ctx.scale));
    if (px <= 0) return;
    // Zero stands for no wrapping, so a rectangle narrower than one pixel is raised to 1 and still
    // wraps.
    const int wrap = _wrap ? std::max(1, static_cast<int>(ctx.w)) : 0;
    const auto align = static_cast<TextCache::LineAlign>(AnchorColumn(_alignment));
    Texture* tex = TextCache::Get(_font.Get(), px, _text, wrap, align, _fontStyle);
    if (!tex) return;
    const float w = static_cast<float>(tex->Width()), h = static_cast<float>(tex->Height());
    const Vector2 at = AlignBlock(_alignment, ctx.x, ctx.y, ctx.w, ctx.h, w, h);
    ctx.out.AddRect(tex, at.x, at.y, w, h, c);
}

}  // namespace Engine
