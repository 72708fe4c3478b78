/*
 * Swaps the world's loaded scenes for one built from JSON, while the survivors' scene stays out of
 * the swap. A request only fills pendingScene_; LoadPending empties it and goes through
 * DoLoadScene, which reads the document before anything is torn down. LoadSceneNow then destroys
 * the old trees, builds the new one with hooks held back, activates its roots and raises
 * sceneLoaded. Objects point to their scene by raw pointer, so they must be gone or moved to
 * survivors_ before scenes_ is cleared.
 */
#include "engine/scene/scene_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/resource_files.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Engine {

void SceneManager::LoadScene(const std::string& name) {
    World::Current().Scenes().RequestSceneLoad(name);
}

void SceneManager::LoadScene(int buildIndex) {
    World::Current().Scenes().RequestSceneLoad(buildIndex);
}

Scene* SceneManager::GetActiveScene() {
    return World::Current().Scenes().ActiveScene();
}

Scene& SceneManager::DefaultScene() {
    if (!activeScene_) {
        // Once made, this is an ordinary entry of scenes_: the next load destroys its objects and
        // frees it.
        scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
        activeScene_ = scenes_.back().get();
    }
    return *activeScene_;
}

std::vector<const Scene*> SceneManager::AllScenes() const {
    std::vector<const Scene*> all;
    all.reserve(scenes_.size() + 1);
    for (const auto& s : scenes_) all.push_back(s.get());
    all.push_back(&survivors_);
    return all;
}

void SceneManager::MarkSurvivor(SceneObject& root) {
    World::StructureChanged();
    if (root.transform_.Parent()) {
        Log::Warning(fmt::format("\"{}\" survives scene loads only as a root object", root.Name()));
        return;
    }
    // A second call would otherwise move the root to the end of the survivors' list and change the
    // walk order.
    if (root.scene_ == &survivors_) return;
    // The old list is found through scene_, so the root must leave it before the walk below
    // overwrites scene_.
    auto& from = root.scene_->roots_;
    from.erase(std::remove(from.begin(), from.end(), &root.transform_), from.end());
    survivors_.roots_.push_back(&root.transform_);
    std::vector<Transform*> stack{&root.transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Each object keeps its own scene pointer; a descendant left out would point to a freed
        // scene after the next load.
        t->Owner().scene_ = &survivors_;
        t->Owner().surviveSceneLoads_ = true;
        for (Transform* c : t->Children()) stack.push_back(c);
    }
}

void SceneManager::RequestSceneLoad(std::string name) {
    pendingScene_ = std::move(name);
}

void SceneManager::RequestSceneLoad(int buildIndex) {
    auto names = SceneLoader::BuildSceneNames();
    // With three names, 0 to 2 pass while -1 and 3 are refused; a refusal leaves an earlier
    // request pending.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) {
        Log::Error(
            fmt::format("Scene with build index {} is not in the build settings", buildIndex));
        return;
    }
    pendingScene_ = names[static_cast<std::size_t>(buildIndex)];
}

void SceneManager::LoadSceneNow(const std::string& name) {
    DoLoadScene(name);
}

void SceneManager::LoadPending() {
    if (!pendingScene_) return;
    std::string name = std::move(*pendingScene_);
    // Cleared before the load runs, so a request made by a hook or a sceneLoaded handler during it
    // survives for the next call.
    pendingScene_.reset();
    DoLoadScene(name);
}

namespace {
// "Name" (Class, Class): how a log line names an object that is about to go.
std::string Describe(const SceneObject& o) {
    std::string classes;
    for (Component* c : o.GetComponents<Component>())
        classes += (classes.empty() ? "" : ", ") + c->ClassName();
    return fmt::format("\"{}\" ({})", o.Name(), classes.empty() ? "no components" : classes);
}
}  // namespace

void SceneManager::TearDownScenes() {
    // Repeated: a destruction hook may create objects in the scene being left, and theirs again.
    constexpr int kPasses = 8;
    std::vector<std::string> creators;
    for (int pass = 0; pass < kPasses; ++pass) {
        // A copy of the roots, since DestroyTree edits roots_ as it goes; Refs, since one tree's
        // hooks may destroy another root. If A's hook creates B, pass one destroys A, pass two
        // destroys B and pass three finds nothing and returns.
        std::vector<Ref<SceneObject>> old;
        for (auto& s : scenes_)
            for (Transform* t : s->roots_) old.emplace_back(&t->Owner());
        if (old.empty()) return;
        // Only the last pass's creators are kept, so the log names those that never stopped.
        creators.clear();
        for (auto& r : old) {
            if (!r) continue;
            const std::uint64_t before = world_.objectsCreated_;
            // Described before the destruction, because the object is gone by the time the counter
            // shows whether anything was created.
            std::string who = Describe(*r);
            world_.DestroyTree(*r);
            if (world_.objectsCreated_ != before) creators.push_back(std::move(who));
        }
    }
    std::vector<Ref<SceneObject>> left;
    for (auto& s : scenes_)
        for (Transform* t : s->roots_) left.emplace_back(&t->Owner());
    if (left.empty()) return;
    // The scenes are about to be freed, so nothing may stay behind in them: what the hooks keep
    // making goes without running any further hook.
    std::string names;
    for (const std::string& c : creators) names += (names.empty() ? "" : "; ") + c;
    Log::Error(fmt::format(
        "Scene change: destruction hooks were still creating objects after {} passes ({}); {} "
        "object(s) destroyed without their hooks",
        kPasses, names, left.size()));
    for (auto& r : left)
        if (r) world_.DiscardTree(*r);
}

void SceneManager::DoLoadScene(const std::string& name) {
    // Until the end of the scene's first frame, what it draws and plays is read in.
    ResourceFiles::BeginLoad();
    std::optional<nlohmann::json> doc = SceneLoader::ReadScene(name);
    if (!doc) return;  // reported by the loader; the current scene stays
    LoadSceneNow(name, *doc);
}

void SceneManager::LoadSceneNow(const std::string& name, const nlohmann::json& doc) {
    TearDownScenes();
    scenes_.clear();
    scenes_.push_back(std::make_unique<Scene>(name, SceneLoader::BuildIndexOf(name)));
    // Set before Build, because World::CreateObject puts parentless objects in DefaultScene(),
    // which returns this pointer.
    activeScene_ = scenes_.back().get();
    world_.BeginConstruction();
    std::vector<SceneObject*> roots;
    try {
        roots = SceneLoader::Build(doc, "Scenes/" + name + ".json", world_);
    } catch (...) {
        // Construction must end on the failure path too, or the world would go on holding back
        // hooks.
        world_.EndConstruction();
        throw;
    }
    world_.EndConstruction();
    // Refs, because the hooks of one root may destroy a later one before its turn.
    std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (r && r->ActiveSelf()) world_.Activate(*r);
    sceneLoaded.Invoke(*activeScene_);
}

}  // namespace Engine
