// The audio switches: each audio type mapped to a stored on/off value record, with static queries,
// commands and one change event for all types. Loaded from "AudioSettings".
#pragma once

#include <map>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "object_essentials/value_field.h"

namespace Vantrel::Audio {

// One configured type and its value record (by registry key or direct).
struct AudioTypeAndValue {
    int type = 0;
    ObjectEssentials::ValueField<bool> value{""};
    void Fields(Engine::FieldVisitor& f) {
        f("type", type);
        f("value", value);
    }
};

class AudioSettings : public Engine::Asset {
  public:
    void Fields(Engine::FieldVisitor& f) override { f("_audioTypeAndValues", _audioTypeAndValues); }
    // After loading: a type listed twice is reported here, once (the first entry is used).
    void OnEnable() override;

    // The packaged settings ("AudioSettings"); the resource cache hands back the same object.
    static AudioSettings* Default();
    // Whether sounds of `type` are on; unlisted types log "Audio Type:<type> Not Found" and answer
    // false.
    static bool IsEnable(int type);
    // Stores the switch of `type`; its value record notifies every listener.
    static void SetEnable(int type, bool enable);
    // Flips the switch of `type`.
    static void ToggleEnable(int type);
    // Raised with (type, enable) whenever a listed type's value changes, once the settings have
    // been used (the first IsEnable / SetEnable / ToggleEnable binds them to the values).
    static Engine::Event<int, bool>& EnableStateChanged();

    // Builds the type map and binds to the values, the first time.
    void InitIfNeeded();
    // Raises EnableStateChanged.
    void OnAudioStateChanged(int type, bool enable);

    std::vector<AudioTypeAndValue> _audioTypeAndValues;
    std::map<int, Engine::Ref<ObjectEssentials::IValue<bool>>> _typeVsValues;
    bool Initialized = false;

  private:
    // The value of `type`, or nullptr after logging the not-found warning.
    ObjectEssentials::IValue<bool>* ValueOf(int type);
};

}  // namespace Vantrel::Audio
