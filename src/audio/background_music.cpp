/*
 * Keeps one registered music object per id across scene loads. On creation it follows the music
 * switch, then either claims its id or destroys its object as a duplicate or as unwanted in the
 * loaded scenes. Each scene load repeats the second check and each change of the music switch
 * repeats the first. Objects without _keepOnSceneLoad skip the registration.
 */
#include "audio/background_music.h"

#include <algorithm>

#include "audio/audio_settings.h"
#include "audio/audio_type.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Vantrel::Audio {

namespace {
// The surviving instance of each music id. Refs: an instance destroyed some other way (a world
// torn down) leaves its id free instead of blocking every later music of that id.
std::map<std::string, Engine::Ref<BackgroundMusic>>& IdVsMusics() {
    static std::map<std::string, Engine::Ref<BackgroundMusic>> map;
    return map;
}
}  // namespace

// The first query also binds the settings to their value records; until then a changed record does
// not raise the event this class listens to.
bool BackgroundMusic::IsMusicEnable() {
    return AudioSettings::IsEnable(AudioType::Music);
}

// An entry whose object is gone gives nullptr as well, so UpdateInstance sees that id as free.
BackgroundMusic* BackgroundMusic::Registered(const std::string& id) {
    auto it = IdVsMusics().find(id);
    return it == IdVsMusics().end() ? nullptr : it->second.Get();
}

void BackgroundMusic::OnCreate() {
    Engine::Component::OnCreate();
    _audio = GetComponent<Engine::AudioSource>();
    if (!_audio) {
        Engine::Log::Error("BackgroundMusic on \"" + Owner().Name() +
                           "\" needs an AudioSource on the same object");
        return;
    }
    _audio->SetLoop(true);
    UpdatePlayOrStop();
    UpdateInstance();
}

void BackgroundMusic::OnEnable() {
    Engine::Component::OnEnable();
    sceneLoaded_ = Engine::World::Current().Scenes().sceneLoaded.Connect(
        [this](Engine::Scene& s) { ScenesOnSceneLoaded(s); });
    enableStateChanged_ = AudioSettings::EnableStateChanged().Connect(
        [this](int type, bool enable) { AudioManagerOnMusicStateChanged(type, enable); });
}

void BackgroundMusic::OnDisable() {
    Engine::Component::OnDisable();
    // Both handlers capture this, so they must not stay connected once the component is disabled.
    sceneLoaded_.Cancel();
    enableStateChanged_.Cancel();
}

void BackgroundMusic::OnDestroy() {
    Engine::Component::OnDestroy();
    auto it = IdVsMusics().find(_id);
    // A duplicate shares its id with the survivor. Without the comparison, destroying the
    // duplicate would free the survivor's id.
    if (it != IdVsMusics().end() && it->second.Get() == this) IdVsMusics().erase(it);
}

void BackgroundMusic::UpdatePlayOrStop() {
    Engine::AudioSource* audio = _audio.Get();
    if (!audio) return;
    // Acts only when the source and the switch disagree, so repeated calls do not restart music
    // that is already playing.
    if (audio->IsPlaying() && !IsMusicEnable())
        audio->Stop();
    else if (!audio->IsPlaying() && IsMusicEnable())
        audio->Play();
}

void BackgroundMusic::UpdateInstance() {
    if (!_keepOnSceneLoad) return;
    // Comes before the claim, so music not allowed here does not register. On later scene loads
    // the registered object finds itself below and stays as it is.
    if (RemoveIfNotAllowedInScene()) return;
    BackgroundMusic* registered = Registered(_id);
    if (!registered) {
        IdVsMusics()[_id] = this;
        Owner().SetSurviveSceneLoads();
    } else if (registered != this) {
        Engine::Destroy(&Owner());
    }
}

bool BackgroundMusic::RemoveIfNotAllowedInScene() {
    if (HasAllowedScene()) return false;
    IdVsMusics().erase(_id);
    Engine::Destroy(&Owner());
    return true;
}

// One match is enough: with scenes 0 and 2 loaded, an allowed list of just 2 passes. An empty list
// never passes, so kept music needs at least one entry.
bool BackgroundMusic::HasAllowedScene() const {
    for (const auto& scene : Engine::World::Current().Scenes().LoadedScenes())
        if (std::find(_allowedScenes.begin(), _allowedScenes.end(), scene->BuildIndex()) !=
            _allowedScenes.end())
            return true;
    return false;
}

void BackgroundMusic::ScenesOnSceneLoaded(Engine::Scene&) {
    UpdateInstance();
}

// The new state is ignored because UpdatePlayOrStop reads the switch again; changes of other
// types, such as SoundEffect, are skipped.
void BackgroundMusic::AudioManagerOnMusicStateChanged(int type, bool) {
    if (type == AudioType::Music) UpdatePlayOrStop();
}

}  // namespace Vantrel::Audio
