// The desktop's icons of the game: the app icon as PNGs of the usual theme sizes and as SVG.
#pragma once

#include <filesystem>

#include "image.h"

namespace Bake {

// The sizes written, in pixels; each becomes <size>.png in the icon folder.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256, 512};

// Writes <size>.png for every size (scaled down from `icon`) and scalable.svg into `folder`;
// returns the number of files written.
int BakeIcons(const Image& icon, const std::filesystem::path& folder);

}  // namespace Bake
