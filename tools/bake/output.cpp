/*
 * Places files under one root, creating parent folders before each write, and counts them after
 * writing, so an exception leaves the count unchanged; the counter has no lock, so threads need
 * separate instances.
 */
#include "output.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Bake {

Output::Output(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Output::Prepare(const std::string& relative) {
    std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    return path;
}

void Output::Sprite(const std::string& relative, const Image& image, std::array<int, 4> border) {
    std::filesystem::path path = Prepare(relative);
    image.SavePng(path.string());
    nlohmann::json settings = {{"pixelsPerUnit", kPixelsPerUnit}, {"pivot", {0.5, 0.5}}};
    // The key is left out when all four sides are zero.
    if (border != std::array<int, 4>{0, 0, 0, 0}) settings["border"] = border;
    std::filesystem::path jsonPath = path;
    // The settings share the sprite's name: a.png gets a.json.
    jsonPath.replace_extension(".json");
    std::ofstream out(jsonPath, std::ios::trunc);
    out << settings.dump() << '\n';
    if (!out) throw std::runtime_error("cannot write " + jsonPath.string());
    files_ += 2;
}

void Output::Sound(const std::string& relative, const Wave& wave) {
    wave.SaveWav(Prepare(relative).string());
    files_ += 1;
}

}  // namespace Bake
