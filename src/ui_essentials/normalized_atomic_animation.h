// NormalizedAtomicAnimation: a named animation that runs a normalized animation over a duration as
// a Routine hosted by a component, and reports every frame value and the end of each run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "ui_essentials/i_atomic_animation.h"
#include "ui_essentials/i_normalized_animation.h"

namespace Vantrel::Essentials::UI {

class NormalizedAtomicAnimation : public IAtomicAnimation {
  public:
    // `anim` is run for `duration` / `speed` seconds on `runner`; `onFrame` may be empty.
    NormalizedAtomicAnimation(std::string name, std::shared_ptr<INormalizedAnimation> anim,
                              std::function<void(float)> onFrame, Engine::Component* runner,
                              float duration, float speed);
    ~NormalizedAtomicAnimation() override;

    // Raised with this animation on every frame value, after the frame callback.
    Engine::Event<IAtomicAnimation*, float> RunFrame;

    Engine::Event<IAtomicAnimation*>& Completed() override { return completed_; }
    const std::string& Name() const override { return name_; }
    // Starts a run from `normalized` on the runner (a run already going keeps going beside it, and
    // each run raises Completed when it ends).
    void Play(float normalized) override;
    // Stops every run still going, without Completed; Normalized goes back to 0. Destroying the
    // animation stops them too.
    void Stop() override;

    // Whether a run repeats; nothing sets it.
    virtual bool Loop() const { return false; }
    // The start offset of the current run; 0 after Stop.
    virtual float Normalized() const { return normalized_; }
    // Seconds of a full run at speed 1.
    virtual float Duration() const { return duration_; }
    virtual Status CurrentStatus() const { return status_; }
    // Divides the duration.
    virtual float SpeedMultiplexer() const { return speed_; }
    virtual void SetSpeedMultiplexer(float speed) { speed_ = speed; }

  private:
    Engine::Routine StartRunAnim(float normalized);
    void Frame(float value);
    void StopRuns();

    Engine::Event<IAtomicAnimation*> completed_;
    std::shared_ptr<INormalizedAnimation> anim_;
    std::function<void(float)> onFrame_;
    Engine::Ref<Engine::Component> runner_;
    // Every run started and perhaps still going (ended ones are pruned at the next Play).
    std::vector<Engine::RoutineHandle> runs_;
    std::string name_;
    float normalized_ = 0;
    float duration_ = 0;
    Status status_ = Status::None;
    float speed_ = 1;
};

}  // namespace Vantrel::Essentials::UI
