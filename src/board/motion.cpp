#include "board/motion.h"

#include <optional>

#include "engine/core/motion.h"
#include "presets/preset_value.h"

namespace Motion {

namespace {
std::optional<bool> override_;
}  // namespace

bool Reduced() {
    if (override_) return *override_;
    // The player's setting (the settings card writes it), or the designers' preset flag.
    if (Engine::Motion::reduced) return true;
    // Not cached: live editing of the bool presets flips it while the game runs.
    static const Vantrel::Presets::PresetValue<bool> flag("REDUCED_MOTION", false, false);
    return flag.Value();
}

void SetReducedOverride(bool reduced) {
    override_ = reduced;
}
void ClearOverride() {
    override_.reset();
}

}  // namespace Motion
