// The play screen: the score and the best score at the top, and the "more" button. The score
// counts up to each new value; the BEST box pulses with a sound when the game beats the record.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/ui/text.h"
#include "presets/preset_value.h"
#include "screens/count_up.h"
#include "ui_essentials/panel.h"

class LevelManager;

namespace MyGame {

class GamePlayPanel : public Vantrel::Essentials::UI::Panel {
  public:
    // The base fields, then _txtScore and _txtBestScore, then the record's box and sound.
    void Fields(Engine::FieldVisitor& f) override;
    // The live level manager.
    ::LevelManager* LevelManager() const;
    // Counts the score label up to `score`; the best follows the count while it is beaten.
    void UpdateScoreUI(int score);
    // The score the label shows now (mid count-up it lags the level manager's).
    int ShownScore() const { return score_.Shown(); }
    // Times the BEST box has pulsed since this screen was made.
    int BestPulses() const { return bestPulses_; }
    // The "more" button: shows the manager's more screen.
    void OnClickMore();

    Engine::Ref<Engine::Text> _txtScore;
    Engine::Ref<Engine::Text> _txtBestScore;
    Engine::Ref<Engine::Component> _bestBox;  // any component of the box: its transform pulses
    Vantrel::Presets::PresetValue<Engine::Ref<Engine::AudioClip>> _newBestClip{
        "NEW_BEST", {}, true};

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  private:
    void ShowScore();
    void OnNewBest();

    // Seconds of the count-up and of the pulse, and the pulse's peak scale (live-editable).
    Vantrel::Presets::PresetValue<float> _countTime{"SCORE_COUNT_TIME", 0.3f, false};
    Vantrel::Presets::PresetValue<float> _pulseTime{"BEST_PULSE_TIME", 0.45f, false};
    Vantrel::Presets::PresetValue<float> _pulseScale{"BEST_PULSE_SCALE", 1.25f, false};
    CountUp score_;
    int bestPulses_ = 0;
    Engine::Subscription scoreChanged_;  // while enabled
    Engine::Subscription newBest_;       // while enabled
};

}  // namespace MyGame
