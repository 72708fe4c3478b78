#include "engine/platform/application.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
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
// The initial values are the fallbacks: a missing settings file or key leaves them in place.
// dataPath stays empty until it is first asked for or set.
struct Settings {
    bool loaded = false;
    nlohmann::json doc = nlohmann::json::object();
    std::string identifier = "com.vantrel.slidefall", product = "Slidefall", company = "Vantrel";
    std::optional<std::filesystem::path> dataPath;
};
// A function-local static is built on first use, so other static initialisers can call in without
// depending on initialisation order.
Settings& S() {
    static Settings s;
    return s;
}
void EnsureLoaded() {
    Settings& s = S();
    if (s.loaded) return;
    // Set before reading, so a missing or broken file is tried and logged once rather than at
    // every getter call, until ReloadSettings clears it.
    s.loaded = true;
    const std::string file = "ProjectSettings.json";
    try {
        if (!Resources::Exists(file)) return;
        s.doc = SceneLoader::Parse(Resources::ReadText(file), file);
        if (!s.doc.is_object()) throw DataError(file, "", "expected a JSON object");
        // Leaves out untouched when the key is absent; a value of another type throws and ends the
        // load in the catch below.
        auto text = [&](const char* key, std::string& out) {
            if (auto it = s.doc.find(key); it != s.doc.end()) {
                if (!it->is_string())
                    throw DataError(file, std::string("/") + key, "expected a string");
                out = it->get<std::string>();
            }
        };
        // These two name the preferences folder under the user's data home: one plain folder
        // name each, never a path.
        auto folderName = [&](const char* key, std::string& out) {
            // Works on a copy that starts as the default, so out changes only after the name has
            // passed the checks.
            std::string v = out;
            text(key, v);
            const bool control = std::any_of(v.begin(), v.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
            });
            // Two dots are refused anywhere in the name, so "a..b" fails as well as "..". The
            // limit of 100 counts bytes, not characters.
            if (v.empty() || v == "." || v.find("..") != std::string::npos ||
                v.find_first_of("/\\:") != std::string::npos || control || v.size() > 100) {
                // The default name keeps the player's saves where they always were.
                Log::Error(
                    DataError(file, std::string("/") + key,
                              fmt::format("expected a folder name without separators, \"..\" "
                                          "or control characters; using \"{}\"",
                                          out))
                        .what());
                return;
            }
            out = v;
        };
        text("applicationIdentifier", s.identifier);
        folderName("productName", s.product);
        folderName("companyName", s.company);
    } catch (const DataError& e) {
        Log::Error(e.what());
        // Back to an empty object, so after a failed load Setting finds no key and returns "".
        s.doc = nlohmann::json::object();
    }
}
}  // namespace

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
    // Tested first because Android matches neither of the next two checks and would otherwise be
    // reported as Linux.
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

// The reference points into the shared settings, so its text changes when ReloadSettings runs;
// copy it to keep the old value.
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

// Strings come back without quotes, other values as their JSON text: 42 gives "42" and true gives
// "true". An absent key and an empty string look the same to the caller.
std::string Application::Setting(const std::string& key) {
    EnsureLoaded();
    auto it = S().doc.find(key);
    if (it == S().doc.end()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void Application::ReloadSettings() {
    // Back to the built-in names first, so a refused name in the new file falls back to them.
    auto dataPath = std::move(S().dataPath);
    // Clears loaded too, so the file is read again at the next getter call, not here. The data
    // folder is carried across, which keeps a folder set by SetPersistentDataPath in force.
    S() = Settings{};
    S().dataPath = std::move(dataPath);
}

std::filesystem::path Application::DataFolderByXdgRules(const char* dataHome, const char* home,
                                                        const std::string& company,
                                                        const std::string& product) {
    // An empty or relative XDG_DATA_HOME is to be ignored, as is a HOME that names no folder.
    auto absolute = [](const char* text) {
        return text && *text && std::filesystem::path(text).is_absolute();
    };
    std::filesystem::path base;
    if (absolute(dataHome))
        base = dataHome;
    else if (absolute(home))
        base = std::filesystem::path(home) / ".local" / "share";
    else
        return {};
    return base / company / product;
}

std::filesystem::path Application::persistentDataPath() {
    Settings& s = S();
    if (!s.dataPath) {
#if defined(__linux__) && !defined(__ANDROID__)
        // SDL takes XDG_DATA_HOME as it is (an empty one gives a folder at the root) and falls
        // back to the working folder: the rules are applied here, and the folder is made by the
        // preferences layer, which plays without saving when it cannot be.
        s.dataPath = DataFolderByXdgRules(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                                          companyName(), productName());
#else
        char* p = SDL_GetPrefPath(companyName().c_str(), productName().c_str());
        s.dataPath = p ? std::filesystem::path(p) : std::filesystem::path();
        if (p) SDL_free(p);
#endif
    }
    return *s.dataPath;
}

void Application::SetPersistentDataPath(std::optional<std::filesystem::path> folder) {
    S().dataPath = std::move(folder);
}

namespace {

// Plain ASCII ranges, since std::isalnum depends on the locale and is undefined for negative char
// values.
bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Letters, digits and '-' in dot-separated labels of 1 to 63 characters, not starting or ending
// with '-', at most 253 in all.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    // The bound is inclusive so that a trailing dot yields one last empty label and is refused:
    // for "a." the second pass starts at 2, the size. After a final label start is size + 1, which
    // ends the loop.
    while (start <= host.size()) {
        std::size_t end = host.find('.', start);
        if (end == std::string_view::npos) end = host.size();
        const std::string_view label = host.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (char c : label)
            if (!IsAlnum(c) && c != '-') return false;
        start = end + 1;
    }
    return true;
}

// An Android application id: two or more dot-separated parts, each a letter then letters,
// digits or '_'.
bool IsPackageName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    // Counts parts so that a single word is refused: "game" has one part, "org.game" has two.
    int parts = 0;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('.', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() ||
            !((part[0] >= 'a' && part[0] <= 'z') || (part[0] >= 'A' && part[0] <= 'Z')))
            return false;
        for (char c : part)
            if (!IsAlnum(c) && c != '_') return false;
        ++parts;
        start = end + 1;
    }
    return parts >= 2;
}

// The store pages the game opens: "market://details?id=" and a package name, or "https://", a
// host name, and an optional path of printable characters that a shell or a URL parser would not
// read as something else.
bool IsAllowedUrl(std::string_view url) {
    for (char c : url) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x21 || b >= 0x7f) return false;  // control bytes, NUL, spaces, non-ASCII
    }
    constexpr std::string_view market = "market://details?id=";
    // The rest must be a package name to its last character, so an extra parameter such as "&x=1"
    // fails on the '&'.
    if (url.starts_with(market)) return IsPackageName(url.substr(market.size()));
    constexpr std::string_view https = "https://";
    if (!url.starts_with(https)) return false;
    const std::string_view rest = url.substr(https.size());
    const std::size_t slash = rest.find('/');
    // Everything up to the first slash must be a host name, which rules out a port or user part
    // because ':' and '@' are not label characters.
    if (!IsHostName(rest.substr(0, slash))) return false;
    if (slash == std::string_view::npos) return true;
    return rest.substr(slash).find_first_of("\"'`\\<>{}|^") == std::string_view::npos;
}

}  // namespace

std::string Application::EscapeForLog(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // Escaping the backslash keeps the output unambiguous: an escape byte becomes \x1b, while
        // a typed backslash becomes \x5c. Non-ASCII text is written byte by byte.
        if (b < 0x20 || b >= 0x7f || c == '\\' || c == '"')
            out += fmt::format("\\x{:02x}", b);
        else
            out += c;
    }
    return out;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        // The address may hold anything, escape sequences for the terminal included.
        Log::Error(
            fmt::format("Refused to open \"{}\": only store pages (market://details?id=... and "
                        "https://host/...) are opened",
                        EscapeForLog(url)));
        return false;
    }
    World* w = World::CurrentOrNull();
    // A world's platform takes the request when there is one, so a headless run records the
    // address instead of opening a browser. SDL is the fallback and reports success as 0.
    if (w && w->GetPlatform()) return w->GetPlatform()->OpenURL(url);
    return SDL_OpenURL(url.c_str()) == 0;
}

Platform::Shared Application::ShareText(const std::string& text) {
    World* w = World::CurrentOrNull();
    return w && w->GetPlatform() ? w->GetPlatform()->ShareText(text) : Platform::Shared::Not;
}

void Application::Quit() {
    // Does nothing when no world exists. GameRunner::Run sees the request before it starts another
    // frame.
    if (World* w = World::CurrentOrNull()) w->RequestQuit();
}

}  // namespace Engine
