// slidefall-bake OUTDIR [--icons DIR]: draws every sprite and synthesises every sound into the
// resource tree; with --icons also the desktop's icons of the game (PNG sizes and SVG) into DIR.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <future>
#include <string>

#include "icons.h"
#include "output.h"
#include "sounds.h"
#include "sprites.h"

int main(int argc, char** argv) {
    const bool icons = argc == 4 && std::string(argv[2]) == "--icons";
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: slidefall-bake OUTDIR [--icons DIR]\n");
        return 2;
    }
    auto begin = std::chrono::steady_clock::now();
    try {
        // Pictures and sounds share nothing, so they bake side by side.
        std::filesystem::create_directories(argv[1]);
        Bake::Output pictures(argv[1]), sounds(argv[1]);
        auto pending = std::async(std::launch::async, [&] { Bake::BakeSounds(sounds); });
        Bake::BakeSprites(pictures);
        int iconFiles = icons ? Bake::BakeIcons(Bake::AppIcon(), argv[3]) : 0;
        pending.get();
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - begin)
                      .count();
        std::printf("slidefall-bake: %d files in %s (%lld ms)\n",
                    pictures.Files() + sounds.Files() + iconFiles, argv[1],
                    static_cast<long long>(ms));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "slidefall-bake: %s\n", e.what());
        return 1;
    }
    return 0;
}
