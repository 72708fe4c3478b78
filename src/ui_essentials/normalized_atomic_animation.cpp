#include "ui_essentials/normalized_atomic_animation.h"

namespace Vantrel::Essentials::UI {

NormalizedAtomicAnimation::NormalizedAtomicAnimation(std::string name,
                                                     std::shared_ptr<INormalizedAnimation> anim,
                                                     std::function<void(float)> onFrame,
                                                     Engine::Component* runner, float duration,
                                                     float speed)
    : anim_(std::move(anim)),
      onFrame_(std::move(onFrame)),
      runner_(runner),
      name_(std::move(name)),
      duration_(duration),
      speed_(speed) {}

NormalizedAtomicAnimation::~NormalizedAtomicAnimation() {
    // A run still going refers to this object; it must not outlive it.
    if (runner_ && routine_) runner_->StopRoutine(routine_);
}

void NormalizedAtomicAnimation::Play(float normalized) {
    normalized_ = normalized;
    status_ = Status::Playing;
    if (runner_) routine_ = runner_->StartRoutine(StartRunAnim(normalized));
}

void NormalizedAtomicAnimation::Stop() {
    if (status_ == Status::None) return;
    if (runner_ && routine_) runner_->StopRoutine(routine_);
    routine_ = {};
    normalized_ = 0;
    status_ = Status::None;
}

Engine::Routine NormalizedAtomicAnimation::StartRunAnim(float normalized) {
    do {
        // Named before the co_await: see the lambda hazard in engine/routine/routine.h.
        std::function<void(float)> frame = [this](float v) { Frame(v); };
        co_await anim_->Anim(std::move(frame), nullptr, duration_ / speed_, normalized);
        co_await Engine::NextFrame();
    } while (Loop());
    status_ = Status::None;
    routine_ = {};
    completed_.Invoke(this);
}

void NormalizedAtomicAnimation::Frame(float value) {
    if (onFrame_) onFrame_(value);
    RunFrame.Invoke(this, value);
}

}  // namespace Vantrel::Essentials::UI
