/*
 * Converts colours between floats, 8-bit channels and hex text, and blends them. FromHex and ToHex
 * both go through the 8-bit form, so finer float detail is lost in text.
 */
#include "engine/math/color.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
std::uint8_t To8(float v) {
    // Clamping first keeps the result within a byte; 0.5 gives 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Color::FromRGBA8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
std::uint8_t Color::R8() const {
    return To8(r);
}
std::uint8_t Color::G8() const {
    return To8(g);
}
std::uint8_t Color::B8() const {
    return To8(b);
}
std::uint8_t Color::A8() const {
    return To8(a);
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    // Alpha starts opaque because the short form never writes ch[3].
    std::uint8_t ch[4] = {0, 0, 0, 255};
    // Seven characters give three passes and nine give four. "#FF8000" yields 255, 128, 0 with
    // alpha 255.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return FromRGBA8(ch[0], ch[1], ch[2], ch[3]);
}

std::string Color::ToHex() const {
    // Alpha is written even when opaque, so "#FF8000" comes back as "#FF8000FF".
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", R8(), G8(), B8(), A8());
}

}  // namespace Engine
