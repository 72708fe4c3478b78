// The settings card, reached from the pause card: the sound and music switches (the audio
// library's stored switches, the same as on the pause card), reduced motion, animation speed,
// vibration, and "reset statistics" behind a confirmation.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_essentials/panel.h"

namespace MyGame {

class SettingsPanel : public Vantrel::Essentials::UI::Panel {
  public:
    // The base fields, then the image and label of each switch.
    void Fields(Engine::FieldVisitor& f) override;

    // The switches' buttons: each flips its stored setting.
    void OnClickReducedMotion();
    void OnClickAnimationSpeed();
    void OnClickVibration();
    // "Reset statistics": shows the confirmation card.
    void OnClickResetStatistics();
    // Shows every switch as stored.
    void Refresh();

    // The look of a switch that is on, and of one that is off.
    static constexpr const char* OnColor = "#3DDC84FF";
    static constexpr const char* OffColor = "#3A4380FF";

    Engine::Ref<Engine::Image> _imgReducedMotion;
    Engine::Ref<Engine::Text> _txtReducedMotion;
    Engine::Ref<Engine::Image> _imgAnimationSpeed;
    Engine::Ref<Engine::Text> _txtAnimationSpeed;
    Engine::Ref<Engine::Image> _imgVibration;
    Engine::Ref<Engine::Text> _txtVibration;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Engine::Subscription changed_;
};

// The confirmation of "reset statistics": reset, or leave them as they are.
class ResetStatisticsPanel : public Vantrel::Essentials::UI::Panel {
  public:
    // "Reset": counts the game in play so far, clears every statistic and closes the card.
    void OnClickConfirm();
};

}  // namespace MyGame
