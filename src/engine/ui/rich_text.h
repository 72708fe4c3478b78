// A UI label with inline markup: <b>, <i>, <color=#RRGGBB[AA]> and <size=N> (canvas units), each
// closed by its </tag>. Unknown or malformed tags are shown as written. Words wrap at the
// rectangle's width; '\n' breaks lines.
#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/text_look.h"
#include "engine/ui/graphic.h"

namespace Engine {

class RichText final : public Graphic, public LabelLook {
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

    // Splits marked-up text into runs; colours are multiplied into `base`, sizes default to `size`
    // and the tags' bold and italic add to `style`.
    static std::vector<Run> Parse(const std::string& text, Color base, int size,
                                  TextStyle style = TextStyle::Normal);
    void DrawUI(const UIDrawContext& ctx) override;
};

}  // namespace Engine
