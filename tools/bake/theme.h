// The game's palette and the app icon's layout, shared by the sprite painter and the SVG icon.
#pragma once

#include "image.h"

namespace Bake {

// Index 0 is the grey of a disabled shape, 1..6 the playing colours, 7 the rainbow.
constexpr Rgba kShapeColours[7] = {Hex(0x5E6275), Hex(0xFF5A5F), Hex(0xFFB400), Hex(0x3DDC84),
                                   Hex(0x2EA7FF), Hex(0x9B5DE5), Hex(0xFF6FB5)};
constexpr int kRainbow = 7;
constexpr Rgba kNavy = Hex(0x141833);
constexpr Rgba kTileEven = Hex(0x20264A);
constexpr Rgba kTileOdd = Hex(0x262D57);

// How far a shape's body sits inside its cells, and how round its corners are, at 128 px a cell.
constexpr float kShapeInset = 4.f;
constexpr float kShapeRadius = 26.f;

// The app icon: a 4 x 4 board on a rounded navy square, a few blocks stacked up and one falling in.
namespace AppIconLayout {
constexpr int kSize = 512;
constexpr float kCornerRadius = 104.f;
constexpr Rgba kTop = Hex(0x1D2350), kBottom = Hex(0x10132A);
constexpr float kCell = 88.f;
constexpr float kBoard = 4.f * kCell;
constexpr float kOrigin = (kSize - kBoard) * 0.5f;
constexpr float kBoardRadius = 18.f;
constexpr float kScale = kCell / 128.f;  // block art is drawn for 128 px cells
struct Block {
    int column, row, size, colour;
    float drop;  // pixels above its row, for the falling one
};
constexpr Block kBlocks[] = {{0, 3, 2, 1, 0.f}, {2, 3, 1, 2, 0.f}, {3, 3, 1, 4, 0.f},
                             {0, 2, 1, 3, 0.f}, {1, 2, 3, 5, 0.f}, {1, 1, 2, 6, 0.f},
                             {3, 1, 1, 7, 0.f}, {2, 0, 1, 4, 22.f}};
}  // namespace AppIconLayout

}  // namespace Bake
