/*
 * Turns a finished app icon into PNGs of several sizes and writes a vector counterpart beside
 * them. The SVG does not read the image passed in: AppIconSvg draws it from the layout and colour
 * constants alone. It gathers gradients and the clip path in one string and the shapes in another,
 * then joins them, so the ids used in the two must agree.
 */
#include "icons.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include "theme.h"

namespace Bake {

namespace {

// Alpha is dropped. Clamping first keeps each channel to two hex digits; 0.5 becomes 127.5, rounds
// to 128 and prints as 80.
std::string Colour(Rgba c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.f)); };
    return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

// The same picture as the painted icon, in vector form: the rims and gloss of the painted blocks
// become one light-to-dark gradient per block, which reads the same at icon sizes.
std::string AppIconSvg() {
    using namespace AppIconLayout;
    const Rgba white{1.f, 1.f, 1.f, 1.f};
    std::string defs = fmt::format(
        "<linearGradient id=\"bg\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"{}\"/><stop offset=\"1\" stop-color=\"{}\"/>"
        "</linearGradient>\n"
        "<clipPath id=\"board\"><rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"{}\"/>"
        "</clipPath>\n",
        Colour(kTop), Colour(kBottom), kOrigin, kOrigin, kBoard, kBoard, kBoardRadius);
    // Each id is "c" plus the colour number, which is how blocks find their gradient. A channel of
    // 0.5 runs from 0.57 at the top to 0.4 at the bottom.
    for (int c = 1; c < kRainbow; ++c) {
        const Rgba base = kShapeColours[c];
        defs += fmt::format(
            "<linearGradient id=\"c{}\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
            "<stop offset=\"0\" stop-color=\"{}\"/><stop offset=\"1\" stop-color=\"{}\"/>"
            "</linearGradient>\n",
            c, Colour(Mix(base, white, 0.14f)), Colour(Scale(base, 0.8f)));
    }
    defs += "<linearGradient id=\"c7\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0.25\">";
    // Six stops at 0.00, 0.20 and so on up to 1.00 take colours 1 to 6. The id is a literal c7, so
    // blocks reach this gradient only with colour number 7.
    for (int i = 0; i < 6; ++i)
        defs += fmt::format("<stop offset=\"{:.2f}\" stop-color=\"{}\"/>", i / 5.f,
                            Colour(kShapeColours[1 + i]));
    defs += "</linearGradient>\n";

    std::string body = fmt::format(
        "<rect width=\"{0}\" height=\"{0}\" rx=\"{1}\" fill=\"url(#bg)\"/>\n<g "
        "clip-path=\"url(#board)\">\n",
        kSize, kCornerRadius);
    // Tiles are plain squares; the clip group rounds the board's corners. It closes before the
    // blocks, which are therefore not clipped.
    for (int cy = 0; cy < 4; ++cy)
        for (int cx = 0; cx < 4; ++cx)
            body +=
                fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\"/>\n",
                            kOrigin + cx * kCell, kOrigin + cy * kCell, kCell, kCell,
                            Colour(((cx + cy) & 1) ? kTileOdd : kTileEven));
    body += "</g>\n";
    const float inset = kShapeInset * kScale;
    for (const Block& b : kBlocks) {
        // The inset comes off once at each end, so a block of size 2 is two cells less two insets
        // wide. SVG y grows downwards, so a positive drop lifts the block.
        body += fmt::format(
            "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"{}\" fill=\"url(#c{})\"/>\n",
            kOrigin + b.column * kCell + inset, kOrigin + b.row * kCell + inset - b.drop,
            b.size * kCell - 2.f * inset, kCell - 2.f * inset, kShapeRadius * kScale, b.colour);
    }
    return fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{0}\" viewBox=\"0 0 {0} "
        "{0}\">\n"
        "<defs>\n{1}</defs>\n{2}</svg>\n",
        kSize, defs, body);
}

}  // namespace

int BakeIcons(const Image& icon, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    int files = 0;
    for (int size : kIconSizes) {
        // Only the width is compared, so the icon is expected to be square.
        const Image scaled = size == icon.Width() ? icon : icon.Downscaled(size, size);
        scaled.SavePng((folder / fmt::format("{}.png", size)).string());
        ++files;
    }
    const auto svg = folder / "scalable.svg";
    std::ofstream out(svg, std::ios::trunc);
    out << AppIconSvg();
    if (!out) throw std::runtime_error("cannot write " + svg.string());
    return files + 1;
}

}  // namespace Bake
