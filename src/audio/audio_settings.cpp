/*
 * Turns the configured list into a map from type to value record on the first query, and sends
 * each read and write through ValueOf. A write does not raise the change event itself: the
 * record's binder calls OnAudioStateChanged, which raises it. Changes made directly on a record
 * therefore reach the same listeners once the map is bound.
 */
#include "audio/audio_settings.h"

#include <fmt/format.h>

#include <set>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace Vantrel::Audio {

namespace {
void WarnNotFound(int type) {
    Engine::Log::Warning(fmt::format("Audio Type:{} Not Found", type));
}

// Without the settings nothing can be switched; said once, not at every sound.
AudioSettings* DefaultOrReport() {
    // The lookup runs at every call; only the error message is limited to one.
    AudioSettings* s = AudioSettings::Default();
    static bool reported = false;
    if (!s && !reported) {
        reported = true;
        Engine::Log::Error("AudioSettings.json is missing from the resources; every sound is off");
    }
    return s;
}
}  // namespace

AudioSettings* AudioSettings::Default() {
    return Engine::Resources::Load<AudioSettings>("AudioSettings");
}

Engine::Event<int, bool>& AudioSettings::EnableStateChanged() {
    // Shared by the whole class and created on first use, so listeners can connect before any
    // settings are loaded.
    static Engine::Event<int, bool> event;
    return event;
}

void AudioSettings::OnEnable() {
    // The first set finds repeats and the second limits the messages: types 1, 1, 1 give one
    // error.
    std::set<int> seen, reported;
    for (const auto& e : _audioTypeAndValues)
        if (!seen.insert(e.type).second && reported.insert(e.type).second)
            Engine::Log::Error(fmt::format(
                "{}.json lists the audio type {} more than once; only its first entry is used",
                ResourcePath().empty() ? Name() : ResourcePath(), e.type));
    // Makes the next query rebuild the map from the list just loaded.
    Initialized = false;
}

void AudioSettings::InitIfNeeded() {
    if (Initialized) return;
    _typeVsValues.clear();
    std::vector<std::pair<int, ObjectEssentials::IValue<bool>*>> bound;
    for (const auto& e : _audioTypeAndValues) {
        if (_typeVsValues.count(e.type)) continue;  // reported at load
        ObjectEssentials::IValue<bool>* v = e.value.Item();
        // A null value is stored too, so the type counts as taken and a later entry for it is
        // still skipped; ValueOf then treats it as not found.
        _typeVsValues[e.type] = v;
        if (v) bound.emplace_back(e.type, v);
    }
    for (auto [type, v] : bound) {
        // A binder refuses a second subscription of the same owner: the last entry of a shared
        // value reports the changes.
        v->Binder().UnBind(this);
        v->Binder().Bind([this, type = type](bool enable) { OnAudioStateChanged(type, enable); },
                         this);
    }
    Initialized = true;
}

void AudioSettings::OnAudioStateChanged(int type, bool enable) {
    EnableStateChanged().Invoke(type, enable);
}

// The pointer comes from a reference that may have emptied since binding, so callers fetch it for
// each use and test it for null.
ObjectEssentials::IValue<bool>* AudioSettings::ValueOf(int type) {
    InitIfNeeded();
    auto it = _typeVsValues.find(type);
    if (it == _typeVsValues.end() || !it->second) {
        WarnNotFound(type);
        return nullptr;
    }
    return it->second.Get();
}

bool AudioSettings::IsEnable(int type) {
    AudioSettings* s = DefaultOrReport();
    if (!s) return false;
    ObjectEssentials::IValue<bool>* v = s->ValueOf(type);
    return v && v->Get();
}

void AudioSettings::SetEnable(int type, bool enable) {
    AudioSettings* s = DefaultOrReport();
    if (!s) return;
    if (ObjectEssentials::IValue<bool>* v = s->ValueOf(type)) v->Set(enable);
}

void AudioSettings::ToggleEnable(int type) {
    AudioSettings* s = DefaultOrReport();
    if (!s) return;
    // IsEnable runs only after ValueOf has found the type, so an unlisted type logs one warning,
    // not two.
    if (ObjectEssentials::IValue<bool>* v = s->ValueOf(type)) v->Set(!IsEnable(type));
}

}  // namespace Vantrel::Audio
