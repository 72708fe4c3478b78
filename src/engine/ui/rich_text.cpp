/*
 * Turns a marked-up string into textured quads, one per word. Parse splits the text into runs of
 * one look, and DrawUI cuts the runs into words, gathers the words into lines and places the lines
 * in the rectangle. Nothing of the layout is stored, so each draw parses and measures again, with
 * textures and sizes coming from TextCache. Sizes stay in canvas units through Parse and become
 * device pixels only in DrawUI.
 */
#include "engine/ui/rich_text.h"

#include <cmath>
#include <cstdlib>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"

namespace Engine {

void RichText::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("_text", _text);
    f("_font", _font);
    f("_fontSize", _fontSize);
    f("_alignment", _alignment);
    f("_fontStyle", _fontStyle);
    f("_wrap", _wrap);
}

// Walks the text once, keeping open colours and sizes on stacks and bold and italic as depth
// counters, so in "<b><b>x</b>y</b>" the y is still bold. The bottom entry of each stack is the
// caller's default, and the size() > 1 tests keep a stray closing tag from popping it.
std::vector<RichText::Run> RichText::Parse(const std::string& text, Color base, int size,
                                           TextStyle style) {
    std::vector<Run> runs;
    std::vector<Color> colors{base};
    std::vector<int> sizes{size};
    int bold = 0, italic = 0;
    std::string current;
    auto look = [&] {
        Run r;
        r.style = static_cast<TextStyle>(static_cast<int>(style) | (bold > 0 ? 1 : 0) |
                                         (italic > 0 ? 2 : 0));
        r.color = colors.back();
        r.size = sizes.back();
        return r;
    };
    // Must run before a tag changes the look, because look() reads the state at that moment.
    // Neighbours with equal looks are joined, so "a<b></b>b" gives the single run "ab".
    auto flush = [&] {
        if (current.empty()) return;
        Run r = look();
        r.text = std::move(current);
        current.clear();
        if (!runs.empty() && runs.back().style == r.style && runs.back().color == r.color &&
            runs.back().size == r.size)
            runs.back().text += r.text;
        else
            runs.push_back(std::move(r));
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            current += text[i++];
            continue;
        }
        const std::size_t close = text.find('>', i);
        if (close == std::string::npos) {
            current += text.substr(i);
            break;
        }
        const std::string tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag == "b" || tag == "i") {
            flush();
            (tag == "b" ? bold : italic)++;
        } else if ((tag == "/b" && bold > 0) || (tag == "/i" && italic > 0)) {
            flush();
            (tag == "/b" ? bold : italic)--;
        } else if (tag.rfind("color=", 0) == 0 && Color::FromHex(tag.substr(6))) {
            flush();
            // Multiplied with base, not with the enclosing colour: an inner colour tag replaces
            // the outer one until it closes.
            colors.push_back(*Color::FromHex(tag.substr(6)) * base);
        } else if (tag == "/color" && colors.size() > 1) {
            flush();
            colors.pop_back();
        } else if (tag.rfind("size=", 0) == 0 && tag.size() > 5) {
            char* end = nullptr;
            const long n = std::strtol(tag.c_str() + 5, &end, 10);
            // The number must fill the rest of the tag and lie in 1..1000, so "size=12px" and
            // "size=0" stay visible text.
            known = end && *end == '\0' && n > 0 && n <= 1000;
            if (known) {
                flush();
                sizes.push_back(static_cast<int>(n));
            }
        } else if (tag == "/size" && sizes.size() > 1) {
            flush();
            sizes.pop_back();
        } else {
            known = false;
        }
        if (known) {
            i = close + 1;
        } else {
            // Only the '<' is taken as text and scanning resumes right after it, so in "<x <b>y"
            // the real <b> inside the failed tag is still found.
            current += '<';
            ++i;
        }
    }
    flush();
    return runs;
}

void RichText::DrawUI(const UIDrawContext& ctx) {
    // Group alpha and state tint are already in this colour, and Parse carries it into every run.
    const Color base = DrawColor(ctx.alpha);
    if (_text.empty() || base.a <= 0) return;
    struct Piece {
        Texture* tex;
        float w;
        float h;
        Color color;
        bool newline;  // forced break before this piece
    };
    std::vector<Piece> pieces;
    // Lives outside the run loop so that a '\n' ending one run still breaks before the first word
    // of the next.
    bool pendingBreak = false;
    for (const Run& run : Parse(_text, base, _fontSize, _fontStyle)) {
        const int px = std::max(1, static_cast<int>(std::lround(run.size * ctx.scale)));
        std::size_t start = 0;
        // Words keep their trailing space so that wrapped pieces can be laid end to end.
        while (start <= run.text.size()) {
            std::size_t nl = run.text.find('\n', start);
            const std::size_t lineEnd = nl == std::string::npos ? run.text.size() : nl;
            std::size_t w = start;
            while (w < lineEnd) {
                std::size_t sp = run.text.find(' ', w);
                std::size_t end = sp == std::string::npos || sp >= lineEnd ? lineEnd : sp + 1;
                const std::string word = run.text.substr(w, end - w);
                Texture* tex =
                    TextCache::Get(_font.Get(), px, word, 0, TextCache::LineAlign::Left, run.style);
                const Vector2Int m = TextCache::Measure(_font.Get(), px, word, run.style);
                pieces.push_back({tex, static_cast<float>(m.x),
                                  static_cast<float>(TextCache::LineSkip(_font.Get(), px)),
                                  run.color, pendingBreak});
                pendingBreak = false;
                w = end;
            }
            if (nl == std::string::npos) break;
            pendingBreak = true;
            start = nl + 1;
        }
    }
    struct Line {
        std::vector<Piece> pieces;
        float w = 0, h = 0;
    };
    std::vector<Line> lines(1);
    for (const Piece& p : pieces) {
        // The first piece of a line never wraps, so a word wider than the rectangle gets a line to
        // itself and sticks out instead of leaving an empty line above.
        const bool overflow = _wrap && !lines.back().pieces.empty() && lines.back().w + p.w > ctx.w;
        if (p.newline || overflow) lines.emplace_back();
        Line& l = lines.back();
        l.pieces.push_back(p);
        l.w += p.w;
        l.h = std::max(l.h, p.h);
    }
    float total = 0;
    for (Line& l : lines) {
        // A line has no pieces when the text opens with '\n'; it takes the default font size's
        // line height so that it still occupies space.
        if (l.h == 0)
            l.h = static_cast<float>(
                TextCache::LineSkip(_font.Get(), static_cast<int>(_fontSize * ctx.scale)));
        total += l.h;
    }
    // Only y is used here, for the block as a whole; each line gets its own x below from its own
    // width.
    const Vector2 origin = AlignBlock(_alignment, ctx.x, ctx.y, ctx.w, ctx.h, 0, total);
    float y = origin.y;
    for (const Line& l : lines) {
        float x = AlignBlock(_alignment, ctx.x, ctx.y, ctx.w, ctx.h, l.w, total).x;
        for (const Piece& p : l.pieces) {
            if (p.tex)
                ctx.out.AddRect(p.tex, std::round(x), std::round(y + l.h - p.h),
                                static_cast<float>(p.tex->Width()),
                                static_cast<float>(p.tex->Height()), p.color);
            x += p.w;
        }
        y += l.h;
    }
}

}  // namespace Engine
