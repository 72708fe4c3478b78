// Rasterised text, cached by (font, pixel size, style, wrap width, alignment, text): a label that
// shows the same string next frame costs a map lookup. Glyphs are drawn white and tinted at draw
// time, so a colour change needs no new texture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace Engine {

class Font;
class Texture;

enum class TextStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

class TextCache {
  public:
    // Horizontal alignment of wrapped lines inside their block.
    enum class LineAlign { Left = 0, Center = 1, Right = 2 };

    // The texture of `text`, wrapped at `wrapWidth` pixels (0: only at '\n'); nullptr for empty
    // text or when no font can be opened. Valid until the next BeginFrame.
    static Texture* Get(Font* font, int pixelSize, std::string_view text, int wrapWidth = 0,
                        LineAlign align = LineAlign::Left, TextStyle style = TextStyle::Normal);
    // Size in pixels of one line of `text` without rasterising it.
    static Vector2Int Measure(Font* font, int pixelSize, std::string_view text,
                              TextStyle style = TextStyle::Normal);
    // The line height of the face in pixels.
    static int LineSkip(Font* font, int pixelSize);
    // Marks a new frame (one that is built): strings not drawn in the last built frame are
    // dropped, but for a few kilobytes of the latest ones.
    static void BeginFrame();
    // Drops every string of `font` (a font being destroyed).
    static void Forget(const Font* font);
    static std::size_t Size();
    static void Clear();
};

}  // namespace Engine
