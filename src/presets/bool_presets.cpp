#include "presets/bool_presets.h"

#include "engine/scene/world.h"
#include "presets/preset.h"

namespace Vantrel::Presets {

void BoolPresets::ForceUpdate() {
    Engine::World* world = Engine::World::CurrentOrNull();
    if (!world) return;
    for (Preset<bool>* preset : world->FindObjectsOfType<Preset<bool>>(true)) {
        Engine::Ref<Preset<bool>> alive(preset);
        preset->Owner().SetActive(true);
        // Activation alone would not re-run a component that has started already.
        if (alive) alive->UpdateValue();
    }
}

}  // namespace Vantrel::Presets
