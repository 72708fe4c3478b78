/*
 * Lists the JSON files under the resource root and hands each path to the loader for its kind,
 * then reads the scenes by their build settings names. The results are dropped here; the reading
 * itself is the purpose.
 */
#include "app/content_preload.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/scene_loader.h"

namespace Slidefall {
namespace {

namespace fs = std::filesystem;

// Resource paths (without ".json") of the JSON files under `folder`, sorted; "" is the root's own
// files only.
std::vector<std::string> JsonFiles(const std::string& folder, bool recursive) {
    std::vector<std::string> out;
    const fs::path root = Engine::Resources::Root();
    const fs::path dir = folder.empty() ? root : root / folder;
    // The error_code overloads keep a missing folder from throwing: the iterator starts at its end
    // and the list stays empty.
    std::error_code ec;
    auto add = [&](const fs::directory_entry& e) {
        if (e.path().extension() != ".json" || e.is_directory(ec)) return;
        // With root "data", the file "data/Presets/a/b.json" becomes "Presets/a/b", with forward
        // slashes on every platform.
        out.push_back(fs::relative(e.path(), root, ec).replace_extension("").generic_string());
    };
    if (recursive) {
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            add(*it);
    } else {
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
             it.increment(ec))
            add(*it);
    }
    // Directory order is unspecified, so sorting keeps the load order and the log the same from
    // run to run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

void LoadContentUpFront() {
    Engine::Application::identifier();  // reads ProjectSettings.json
    // Not recursive, because the subfolders need different loaders: a file under Templates must go
    // to LoadTemplate.
    for (const std::string& path : JsonFiles("", false))
        if (path != "ProjectSettings") Engine::Resources::LoadAsset(path);
    for (const char* folder : {"Presets", "ValueGroups", "Debuggers"})
        for (const std::string& path : JsonFiles(folder, true)) Engine::Resources::LoadAsset(path);
    for (const std::string& path : JsonFiles("Templates", true))
        Engine::Resources::LoadTemplate(path);
    for (const std::string& name : Engine::SceneLoader::BuildSceneNames())
        Engine::SceneLoader::ReadScene(name);
}

}  // namespace Slidefall
