#include "ui_essentials/normalized_atomic_animation.h"

#include <utility>

#include "engine/scene/world.h"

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
    // Every run still going refers to this object; none may outlive it.
    StopRuns();
}

void NormalizedAtomicAnimation::Play(float normalized) {
    normalized_ = normalized;
    status_ = Status::Playing;
    if (!runner_) return;
    // Runs that ended need no stopping any more.
    if (Engine::World* w = Engine::World::CurrentOrNull())
        std::erase_if(runs_, [w](Engine::RoutineHandle h) { return !w->Routines().IsRunning(h); });
    const Engine::RoutineHandle run = runner_->StartRoutine(StartRunAnim(normalized));
    if (run) runs_.push_back(run);
}

void NormalizedAtomicAnimation::Stop() {
    // Also when the status is None already: an earlier run that ended set it, a later one may
    // still be going.
    StopRuns();
    if (status_ == Status::None) return;
    normalized_ = 0;
    status_ = Status::None;
}

void NormalizedAtomicAnimation::StopRuns() {
    const std::vector<Engine::RoutineHandle> runs = std::exchange(runs_, {});
    if (Engine::Component* runner = runner_.Get())
        for (Engine::RoutineHandle h : runs) runner->StopRoutine(h);
}

Engine::Routine NormalizedAtomicAnimation::StartRunAnim(float normalized) {
    do {
        // Named before the co_await: see the lambda hazard in engine/routine/routine.h.
        std::function<void(float)> frame = [this](float v) { Frame(v); };
        co_await anim_->Anim(std::move(frame), nullptr, duration_ / speed_, normalized);
        co_await Engine::NextFrame();
    } while (Loop());
    status_ = Status::None;
    completed_.Invoke(this);
}

void NormalizedAtomicAnimation::Frame(float value) {
    if (onFrame_) onFrame_(value);
    RunFrame.Invoke(this, value);
}

}  // namespace Vantrel::Essentials::UI
