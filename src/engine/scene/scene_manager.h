// The world's scenes and their loading: the loaded scenes and the active one, the survivors'
// scene, a load asked for the next frame, the build-index lookup and the teardown before a change.
// The world owns one (World::Scenes()) and runs the pending load at step 3 of its frame; the
// static LoadScene / GetActiveScene are the game's short way to the current world's.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace Engine {

class SceneObject;
class World;

class SceneManager {
  public:
    // Loads the named scene of the current world at the start of the next frame.
    static void LoadScene(const std::string& name);
    // Loads the scene with this build index at the start of the next frame.
    static void LoadScene(int buildIndex);
    static Scene* GetActiveScene();

    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The active scene receives new objects; survivors live in their own scene.
    Scene* ActiveScene() const { return activeScene_; }
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes_; }
    // Asks for a scene load at the start of the next frame (step 3); a later request in the same
    // frame replaces it. An unknown name logs an error when the load runs, a build index outside
    // the build settings at once; either way the current scene stays.
    void RequestSceneLoad(std::string name);
    void RequestSceneLoad(int buildIndex);
    // Loads a scene now (tests and start-up): destroys non-survivors, builds, raises sceneLoaded.
    void LoadSceneNow(const std::string& name);
    // The same with the scene's document already read (and checked by SceneLoader::Parse): bad
    // data throws DataError, after the scene under construction has been given up.
    void LoadSceneNow(const std::string& name, const nlohmann::json& doc);
    // Raised after a scene's objects were created and their creation hooks ran.
    Event<Scene&> sceneLoaded;

  private:
    // The world creates objects in the default scene, runs the pending load and walks the
    // scenes; a scene object marks itself a survivor.
    friend class World;
    friend class SceneObject;

    explicit SceneManager(World& world) : world_(world) {}

    // Step 3 of the frame: the load asked for in the previous frame, if any.
    void LoadPending();
    bool LoadIsPending() const { return pendingScene_.has_value(); }
    // Scene used for objects made in code before any scene load.
    Scene& DefaultScene();
    // Moves a root object (and its subtree) into the survivors' scene.
    void MarkSurvivor(SceneObject& root);
    // The loaded scenes then the survivors' scene: the order the hierarchy is walked in.
    std::vector<const Scene*> AllScenes() const;
    void DoLoadScene(const std::string& name);
    // Destroys every object of the loaded scenes before a scene change (hooks run).
    void TearDownScenes();

    World& world_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene survivors_{"Survivors", -1};
    std::optional<std::string> pendingScene_;
};

}  // namespace Engine
