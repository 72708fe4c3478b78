// TimeOutProgressBar: the continue screen's countdown; its image's fill shows the time left and it
// reports the time-out once, then switches itself off.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "presets/preset_value.h"

namespace MyGame {

class TimeOutProgressBar : public Engine::Component {
  public:
    // Raised with the bar when the countdown reaches 0 (just before the bar switches off).
    Engine::Event<TimeOutProgressBar*> TimeOut;

    void Fields(Engine::FieldVisitor& f) override;

    // Seconds left.
    float CurrentTimeOut() const { return currentTimeOut_; }
    void SetCurrentTimeOut(float seconds) { currentTimeOut_ = seconds; }
    // The full countdown ("CONTINUE_TIMEOUT", 5 s without presets).
    float MAXTimeOut() const { return _maxTimeOut.Value(); }
    // The part of the countdown left, as the image's fill amount (0..1).
    float Normalized() const;
    void SetNormalized(float value);
    // While paused the countdown stands still (during the rewarded video).
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    Engine::Ref<Engine::Image> _progressImage;
    Vantrel::Presets::PresetValue<float> _maxTimeOut{"CONTINUE_TIMEOUT", 5.0f};

  protected:
    // Restarts the countdown.
    void OnEnable() override;
    void OnUpdate() override;

  private:
    float currentTimeOut_ = 0;
    float normalized_ = 1;  // used when there is no image
    bool paused_ = false;
};

}  // namespace MyGame
