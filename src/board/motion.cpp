#include "board/motion.h"

#include <optional>

#include "presets/preset_value.h"

namespace Motion {

namespace {
std::optional<bool> override_;
}  // namespace

bool Reduced() {
    if (override_) return *override_;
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
