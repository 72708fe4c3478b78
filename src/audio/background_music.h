// Looping music that follows the music switch. When kept across scene loads it stays one instance
// per music id, so moving between allowed scenes does not restart it, and it removes itself once
// no loaded scene is one of its allowed scenes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace Vantrel::Audio {

class BackgroundMusic final : public Engine::Component {
  public:
    static constexpr const char* KEEP_SCENE_LOAD_PROPERTY = "_keepOnSceneLoad";
    static constexpr const char* ALLOWED_SCENES_PROPERTY = "_allowedScenes";

    void Fields(Engine::FieldVisitor& f) override {
        f(KEEP_SCENE_LOAD_PROPERTY, _keepOnSceneLoad);
        f(ALLOWED_SCENES_PROPERTY, _allowedScenes);
        f("_id", _id);
    }

    // Whether the music switch is on.
    static bool IsMusicEnable();
    // The kept instance of `id`, or nullptr.
    static BackgroundMusic* Registered(const std::string& id);

    bool _keepOnSceneLoad = false;
    // Build indices of the scenes the music may live in; empty allows none.
    std::vector<int> _allowedScenes;
    std::string _id;

  protected:
    // Takes the audio source and sets it looping, follows the switch, then settles the instance.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void UpdatePlayOrStop();
    void UpdateInstance();
    bool RemoveIfNotAllowedInScene();
    bool HasAllowedScene() const;
    void ScenesOnSceneLoaded(Engine::Scene& scene);
    void AudioManagerOnMusicStateChanged(int type, bool enable);

    Engine::Ref<Engine::AudioSource> _audio;
    // While enabled.
    Engine::Subscription sceneLoaded_;
    Engine::Subscription enableStateChanged_;
};

}  // namespace Vantrel::Audio
