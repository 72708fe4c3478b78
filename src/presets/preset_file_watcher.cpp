#include "presets/preset_file_watcher.h"

#include <fmt/format.h>

#include <map>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "presets/presets_base.h"

namespace Vantrel::Presets {

namespace {

// Contents, not modification times: a file rewritten within the clock's granularity is still seen.
std::map<std::string, std::string>& Seen() {
    static std::map<std::string, std::string> seen;
    return seen;
}

#ifndef NDEBUG
Engine::Ref<PresetFileWatcher>& Installed() {
    static Engine::Ref<PresetFileWatcher> installed;
    return installed;
}
#endif

// The child list of the new text must not lead back to the collection being re-read.
bool ChildListIsATree(Presets<>& presets, const nlohmann::json& doc, const std::string& file) {
    auto list = doc.find("childPresets");
    if (list == doc.end() || !list->is_array()) return true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& ref = (*list)[i];
        // Entries that name no asset path are skipped, since there is no child to check.
        if (!ref.is_object() || !ref.contains("asset") || !ref["asset"].is_string()) continue;
        const std::string childPath = ref["asset"].get<std::string>();
        auto* child = dynamic_cast<Presets<>*>(Engine::Resources::LoadAsset(childPath));
        // With A already somewhere under B, new text for A that lists B is refused, because the
        // two would contain each other.
        if (child && IsInTree(child, &presets)) {
            Engine::Log::Error(
                Engine::DataError(file, fmt::format("/childPresets/{}", i),
                                  fmt::format("\"{}.json\" would make this collection its "
                                              "own descendant; the change is refused",
                                              childPath))
                    .what());
            return false;
        }
    }
    return true;
}

bool Reread(Presets<>& presets, const std::string& text) {
    const std::string file = presets.ResourcePath() + ".json";
    nlohmann::json doc;
    try {
        doc = Engine::SceneLoader::Parse(text, file);
    } catch (const Engine::DataError& e) {
        Engine::Log::Error(e.what());
        return false;
    }
    if (!ChildListIsATree(presets, doc, file)) return false;
    // Entries the new text leaves out must not keep their old values, so the fields start over;
    // a failed read puts them back.
    auto restore = presets.ResetForReload();
    if (!Engine::Resources::Reload(presets)) {
        // The old fields go back first, so that OnEnable runs on the restored entries.
        restore();
        presets.OnEnable();
        return false;
    }
    try {
        presets.OnValidate();
    } catch (const std::exception& e) {
        // The reload has already succeeded here, so the new values stay and the file still counts
        // as re-read.
        Engine::Log::Error(fmt::format("{}: {}", file, e.what()));
    }
    return true;
}

}  // namespace

PresetFileWatcher* PresetFileWatcher::Install() {
#ifdef NDEBUG
    return nullptr;
#else
    // The reference reads as null once the watcher is destroyed, so a later call then makes a new
    // one.
    if (PresetFileWatcher* w = Installed().Get()) return w;
    Engine::World* world = Engine::World::CurrentOrNull();
    if (!world) return nullptr;
    Engine::SceneObject* holder = world->CreateObject("PresetFileWatcher");
    holder->SetSurviveSceneLoads();
    auto* watcher = holder->AddComponent<PresetFileWatcher>();
    Installed() = watcher;
    CheckNow();  // remembers the files of the collections loaded so far
    return watcher;
#endif
}

int PresetFileWatcher::CheckNow() {
    int reread = 0;
    for (Engine::Asset* asset : Engine::Resources::LoadedAssets()) {
        auto* presets = dynamic_cast<Presets<>*>(asset);
        if (!presets || presets->ResourcePath().empty()) continue;
        std::string text;
        try {
            text = Engine::Resources::ReadText(presets->ResourcePath() + ".json");
        } catch (const Engine::DataError&) {
            continue;  // a file removed while the game runs keeps the loaded values
        }
        // try_emplace leaves an existing entry alone, so the old text is still there to compare
        // with; a path seen for the first time has nothing to compare and is only stored.
        auto [it, first] = Seen().try_emplace(presets->ResourcePath(), text);
        if (first || it->second == text) continue;
        it->second = text;
        if (Reread(*presets, text)) ++reread;
    }
    return reread;
}

void PresetFileWatcher::Forget() {
    Seen().clear();
}

void PresetFileWatcher::OnUpdate() {
    Component::OnUpdate();
    untilPoll_ -= Engine::Time::unscaledDeltaTime;
    if (untilPoll_ > 0) return;
    untilPoll_ = PollInterval;
    CheckNow();
    // A still screen sleeps until something is due: the next poll is.
    Engine::World::Current().WakeAt(Engine::Time::unscaledTime + untilPoll_);
}

}  // namespace Vantrel::Presets
