/*
 * Draws a string as one cached raster, sized from the world scale and laid out in device pixels
 * around the object's position; the transform's rotation plays no part.
 */
#include "engine/render/text_mesh.h"

#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"

namespace Engine {

void TextMesh::Fields(FieldVisitor& f) {
    Renderer::Fields(f);
    f("_text", _text);
    f("_font", _font);
    f("_color", _color);
    f("_characterSize", _characterSize);
    f("_anchor", _alignment);
    f("_fontStyle", _fontStyle);
}

void TextMesh::Draw(const WorldDrawContext& ctx) {
    if (_text.empty() || _color.a <= 0) return;
    const float scale = std::abs(transform().LossyScale().y);
    // 0.5 units at scale 2 and 100 pixels per unit give 100 px.
    const int px = static_cast<int>(std::lround(_characterSize * scale * ctx.PixelsPerUnit()));
    if (px <= 0) return;
    // The cast needs LineAlign to keep the column order: left, centre, right.
    const auto align = static_cast<TextCache::LineAlign>(AnchorColumn(_alignment));
    Texture* tex = TextCache::Get(_font.Get(), px, _text, 0, align, _fontStyle);
    if (!tex) return;
    const Vector2 at = ctx.ToDevice(transform().Position());
    const float w = static_cast<float>(tex->Width()), h = static_cast<float>(tex->Height());
    const int col = AnchorColumn(_alignment), row = AnchorRow(_alignment);
    const float x = col == 0 ? at.x : col == 1 ? at.x - w / 2 : at.x - w;
    const float y = row == 0 ? at.y : row == 1 ? at.y - h / 2 : at.y - h;
    // Whole-pixel corners keep the glyphs sharp: a centred width of 41 at x 100 starts at 79.5,
    // rounded to 80.
    ctx.Out().AddRect(tex, std::round(x), std::round(y), w, h, _color);
}

}  // namespace Engine
