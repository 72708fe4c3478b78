// A resource folder for audio tests: the packaged resources plus small scenes with a music button
// and kept background music, and a short WAV clip.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/resources.h"
#include "support/headless_app.h"

namespace AudioTest {

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Half a second of 8 kHz 16-bit mono silence.
inline std::string Wav() {
    const std::uint32_t data = 8000;
    std::string s = "RIFF";
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        s.push_back(static_cast<char>(v));
        s.push_back(static_cast<char>(v >> 8));
    };
    u32(36 + data);
    s += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    s += "data";
    u32(data);
    s.append(data, '\0');
    return s;
}

// A kept music of id "bgm" allowed in scenes 0 and 1.
inline std::string MusicObject(const char* id = "bgm", bool keep = true) {
    return std::string(R"({"id": ")") + id + R"(", "name": "Music", "components": [
        {"class": "AudioSource", "_clip": {"clip": "Audio/music"}},
        {"class": "BackgroundMusic", "_keepOnSceneLoad": )" +
           (keep ? "true" : "false") + R"(, "_allowedScenes": [0, 1], "_id": "bgm"}]})";
}

inline const char* kCanvas =
    R"({"id": "canvas", "name": "Canvas", "components": [{"class": "Canvas"}, {"class": "RectTransform"}],
  "children": [{"id": "music_button", "name": "MusicButton", "components": [
    {"class": "RectTransform", "_anchorMin": [0.5, 0.5], "_anchorMax": [0.5, 0.5], "_sizeDelta": [300, 300]},
    {"class": "Image"},
    {"class": "Button"},
    {"class": "MusicButton", "_musicEnableAndDisableSprites": [null, null]}]}]})";

// Builds the folder for one test; removed at the end.
class Resources {
  public:
    Resources() {
        root = SlidefallTest::MakeTempFolder("audio-res");
        std::filesystem::copy(Engine::Resources::Root(), root,
                              std::filesystem::copy_options::recursive);
        WriteFile(root / "Audio/music.wav", Wav());
        WriteFile(root / "Scenes/BuildSettings.json", R"({"scenes": ["Menu", "Game", "Other"]})");
        WriteFile(root / "Scenes/Menu.json", std::string(R"({"name": "Menu", "objects": [)") +
                                                 kCanvas + "," + MusicObject() + "]}");
        WriteFile(root / "Scenes/Game.json",
                  std::string(R"({"name": "Game", "objects": [)") + MusicObject() + "]}");
        WriteFile(root / "Scenes/Other.json", R"({"name": "Other", "objects": []})");
    }
    ~Resources() { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

}  // namespace AudioTest
