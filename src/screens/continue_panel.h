// The continue offer after a filled board: watch a rewarded video to go on, with a countdown and
// a close button that appears after part of the countdown.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "presets/preset_value.h"
#include "screens/time_out_progress_bar.h"
#include "ui_essentials/panel.h"

namespace MyGame {

class ContinuePanel : public Vantrel::Essentials::UI::Panel {
  public:
    // The base fields, then _timer, _closeBtn, _showSkipNormalized and the dims.
    void Fields(Engine::FieldVisitor& f) override;
    // Shows the screen, restarts the countdown, hides the close button and schedules it.
    void Show(bool animate, Callback completed) override;
    // Switches the close button on.
    void ShowClose();
    // "Watch video": pauses the countdown and asks for the rewarded video.
    void OnClickContinue();
    // "Close": gives up the offer; the game-over screen follows.
    void OnClickClose();
    // The countdown ran out: as OnClickClose.
    void TimerOnTimeOut(TimeOutProgressBar* bar);

    Engine::Ref<TimeOutProgressBar> _timer;
    Engine::Ref<Engine::Button> _closeBtn;
    // The part of the countdown after which the close button appears.
    Vantrel::Presets::PresetValue<float> _showSkipNormalized{"CP_SHOW_SKIP_NORMALIZED", 0.6f};
    // The board stays dimmed from this card to the game-over card: while this one fades out and
    // that one in, a dim of the same colour outside both stands in for their own.
    Engine::Ref<Engine::SceneObject> _dim;          // this card's own
    Engine::Ref<Engine::SceneObject> _handOverDim;  // the stand-in, off but for the hand-over
    Engine::Ref<Engine::SceneObject> _gameOverDim;  // the game-over card's own

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    Engine::Routine ShowCloseLater(float seconds);
    void GiveUp();
    // Shown and not fading out.
    bool TakesTaps() const;
    bool waitingForVideo_ = false;
    Engine::Subscription timeOut_;
};

}  // namespace MyGame
