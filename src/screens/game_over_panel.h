// The game-over screen: the score of the game just ended, the best score, "New best!" when the
// game set the record, and "restart". When it has shown (and, after a record, greeted it with a
// pulse and the new-best sound, held for a moment), it asks for an interstitial, and offers the
// rating prompt when no ad interrupted.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/ui/text.h"
#include "presets/preset_value.h"
#include "ui_essentials/panel.h"

namespace MyGame {

class GameOverPanel : public Vantrel::Essentials::UI::Panel {
  public:
    // The base fields, then _txtBest, _txtScore and _newBest.
    void Fields(Engine::FieldVisitor& f) override;
    // Writes the score and best labels, counts the game (the rating prompt's count) and shows the
    // screen.
    void Show(bool animate, Callback completed) override;
    // "Restart": reloads the active scene at once, without the loading screen.
    void OnClickRestart();
    // "Statistics": shows the statistics card over this one.
    void OnClickStatistics();

    Engine::Ref<Engine::Text> _txtBest;
    Engine::Ref<Engine::Text> _txtScore;
    Engine::Ref<Engine::SceneObject> _newBest;  // shown only when this game set the record
    Engine::Ref<Engine::Component> _bestBox;    // any component of the best row: it pulses
    Vantrel::Presets::PresetValue<Engine::Ref<Engine::AudioClip>> _newBestClip{
        "NEW_BEST", {}, true};
    // Seconds "New best!" has the card to itself before an ad may cover it.
    Vantrel::Presets::PresetValue<float> _newBestMoment{"GO_NEW_BEST_MOMENT", 2.0f, false};
    // The pulse, as the play screen's BEST box has it.
    Vantrel::Presets::PresetValue<float> _pulseTime{"BEST_PULSE_TIME", 0.45f, false};
    Vantrel::Presets::PresetValue<float> _pulseScale{"BEST_PULSE_SCALE", 1.25f, false};

  protected:
    // Asks for an interstitial; offers the rating prompt when none was shown.
    void OnShowCompleted() override;

  private:
    void WriteLabels();
    Engine::Routine NewBestMoment();
    // The interstitial, or the rating prompt when no ad came.
    void AfterTheMoment();
};

}  // namespace MyGame
