#include "engine/platform/application.h"

#include <SDL.h>
#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"

namespace Engine {

int Application::targetFrameRate = 60;

namespace {
struct Settings {
    bool loaded = false;
    nlohmann::json doc = nlohmann::json::object();
    std::string identifier = "com.vantrel.slidefall", product = "Slidefall", company = "Vantrel";
    std::optional<std::filesystem::path> dataPath;
};
Settings& S() {
    static Settings s;
    return s;
}
void EnsureLoaded() {
    Settings& s = S();
    if (s.loaded) return;
    s.loaded = true;
    const std::string file = "ProjectSettings.json";
    try {
        if (!Resources::Exists(file)) return;
        s.doc = SceneLoader::Parse(Resources::ReadText(file), file);
        if (!s.doc.is_object()) throw DataError(file, "", "expected a JSON object");
        auto text = [&](const char* key, std::string& out) {
            if (auto it = s.doc.find(key); it != s.doc.end()) {
                if (!it->is_string()) throw DataError(file, std::string("/") + key, "expected a string");
                out = it->get<std::string>();
            }
        };
        text("applicationIdentifier", s.identifier);
        text("productName", s.product);
        text("companyName", s.company);
    } catch (const DataError& e) {
        Log::Error(e.what());
        s.doc = nlohmann::json::object();
    }
}
}  // namespace

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

bool Application::isEditor() {
    auto p = platform();
    return p == RuntimePlatform::OSXEditor || p == RuntimePlatform::WindowsEditor ||
           p == RuntimePlatform::LinuxEditor;
}

bool Application::isMobilePlatform() {
    auto p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

const std::string& Application::identifier() {
    EnsureLoaded();
    return S().identifier;
}
const std::string& Application::productName() {
    EnsureLoaded();
    return S().product;
}
const std::string& Application::companyName() {
    EnsureLoaded();
    return S().company;
}
const std::string& Application::version() {
    static const std::string v = SLIDEFALL_VERSION;
    return v;
}

std::string Application::Setting(const std::string& key) {
    EnsureLoaded();
    auto it = S().doc.find(key);
    if (it == S().doc.end()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void Application::ReloadSettings() { S().loaded = false; }

std::filesystem::path Application::persistentDataPath() {
    Settings& s = S();
    if (!s.dataPath) {
        char* p = SDL_GetPrefPath(companyName().c_str(), productName().c_str());
        s.dataPath = p ? std::filesystem::path(p) : std::filesystem::current_path();
        if (p) SDL_free(p);
    }
    return *s.dataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path folder) { S().dataPath = std::move(folder); }

bool Application::OpenURL(const std::string& url) {
    const auto colon = url.find(':');
    const std::string scheme = colon == std::string::npos ? "" : url.substr(0, colon);
    const bool allowed = ((scheme == "http" || scheme == "https") && url.compare(colon, 3, "://") == 0) ||
                         scheme == "market";
    const bool clean = url.find_first_of(" \t\r\n\"'`\\") == std::string::npos;
    if (!allowed || !clean) {
        Log::Error(fmt::format("Refused to open \"{}\": only http, https and market addresses are opened",
                               url));
        return false;
    }
    World* w = World::CurrentOrNull();
    if (w && w->GetPlatform()) return w->GetPlatform()->OpenURL(url);
    return SDL_OpenURL(url.c_str()) == 0;
}

void Application::Quit() {
    if (World* w = World::CurrentOrNull()) w->RequestQuit();
}

}  // namespace Engine
