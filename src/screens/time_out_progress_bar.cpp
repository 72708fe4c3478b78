/*
 * Counts the remaining seconds down on each unpaused update and mirrors them as a fill; at zero it
 * raises TimeOut and deactivates its owner.
 */
#include "screens/time_out_progress_bar.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

namespace MyGame {

void TimeOutProgressBar::Fields(Engine::FieldVisitor& f) {
    f("_progressImage", _progressImage);
    f("_maxTimeOut", _maxTimeOut);
}

float TimeOutProgressBar::Normalized() const {
    return _progressImage ? _progressImage->FillAmount() : normalized_;
}

void TimeOutProgressBar::SetNormalized(float value) {
    normalized_ = std::clamp(value, 0.0f, 1.0f);
    if (_progressImage) _progressImage->SetFillAmount(normalized_);
}

void TimeOutProgressBar::OnEnable() {
    Component::OnEnable();
    // paused_ keeps its value here, so a bar enabled while paused stays full until it is unpaused.
    currentTimeOut_ = MAXTimeOut();
    SetNormalized(1);
}

void TimeOutProgressBar::OnUpdate() {
    Component::OnUpdate();
    if (paused_) return;
    currentTimeOut_ = std::max(currentTimeOut_ - Engine::Time::deltaTime, 0.0f);
    const float max = MAXTimeOut();
    // With a maximum of 5, 4.5 s left gives 0.9. A maximum of 0 or less skips the division and
    // times out on the first unpaused update.
    SetNormalized(max > 0 ? currentTimeOut_ / max : 0);
    if (Normalized() <= 0) {
        TimeOut.Invoke(this);
        Owner().SetActive(false);
    }
}

}  // namespace MyGame
