// The resource folder: data assets, sprites, clips, fonts and templates by relative path, loaded
// once for the life of the process (a missing file is remembered as none).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/assets/asset.h"
#include "engine/core/object.h"

namespace Engine {

class SceneObject;

class Resources {
  public:
    // A loader for a non-JSON kind ("sprite", "clip", "font"): builds the object from the file at
    // `fullPath`, or throws DataError. Registered by the platform backends at start.
    using Loader = std::function<std::unique_ptr<Object>(const std::filesystem::path& fullPath,
                                                         const std::string& resourcePath)>;

    // The folder resources are read from (default: <executable dir>/resources).
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // Back to the default root next to the executable.
    static void ResetRoot();
    // Drops every cached object (tests that swap the root); templates and assets are destroyed.
    static void Clear();

    // The data asset at `path` (without ".json") as a T; nullptr when missing, not a T, or bad
    // (bad data is logged once as an error naming the file).
    template <class T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(LoadAsset(path));
    }
    static Asset* LoadAsset(const std::string& path);
    // A sprite / clip / font (kind as registered), or nullptr (logged when something that is not
    // a regular file of at most kMaxMediaBytes is in its place).
    static Object* LoadKind(const std::string& kind, const std::string& path);
    // The template at `path` (e.g. "Templates/Shape"), an inactive tree outside every scene.
    static SceneObject* LoadTemplate(const std::string& path);
    // "A -> B -> A" when the template at `path` is being built further up the current load (a
    // template that refers to itself), else "".
    static std::string TemplateCycle(const std::string& path);
    // Every asset of class T under a folder (e.g. "Presets"), in path order.
    template <class T>
    static std::vector<T*> LoadAll(const std::string& folder) {
        std::vector<T*> out;
        for (Asset* a : LoadAllAssets(folder))
            if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
        return out;
    }
    static std::vector<Asset*> LoadAllAssets(const std::string& folder);

    // Whether anything (a file, or a folder or device in its place) exists under the root.
    static bool Exists(const std::string& pathWithExtension);
    // The largest text file read (a scene, a template, a data asset).
    static constexpr std::uintmax_t kMaxTextBytes = 16u << 20;
    // The largest sprite, sound or font file loaded.
    static constexpr std::uintmax_t kMaxMediaBytes = 64u << 20;
    // Reads a file under the root; throws DataError when missing, unreadable, not a regular file
    // or larger than kMaxTextBytes.
    static std::string ReadText(const std::string& pathWithExtension);
    // The full path of a resource path; throws DataError for "..", a leading '/', '\\', or a link
    // that leads out of the root.
    static std::filesystem::path FullPath(const std::string& pathWithExtension);

    // A kind may be read from several file types (a clip from .wav or .ogg): a path loads from
    // the first type registered whose file exists. Registering a type again replaces its loader.
    static void RegisterLoader(const std::string& kind, const std::string& extension,
                               Loader loader);

    // Re-reads an asset's file into the same object (live editing); false when it fails (logged,
    // old values kept).
    static bool Reload(Asset& asset);
    // Loaded asset paths (for the live-edit watcher).
    static std::vector<Asset*> LoadedAssets();
};

}  // namespace Engine
