/*
 * Shows three stored settings as switches and flips them on a click. The panel keeps no copy of
 * their values: a click handler writes to GameSettings, and the Changed event brings the redraw
 * through Refresh. The reset button opens a second card, whose confirm handler clears the
 * statistics.
 */
#include "screens/settings_panel.h"

#include "engine/math/color.h"
#include "engine/scene/world.h"
#include "game/game_settings.h"
#include "game/statistics.h"
#include "game/statistics_keeper.h"
#include "screens/open_card.h"

namespace MyGame {

namespace {

// Draws one switch; a missing image or label is skipped. The color falls back to white if the hex
// text cannot be parsed.
void ShowSwitch(Engine::Image* image, Engine::Text* text, bool on, const char* label) {
    if (image)
        image->SetColor(
            Engine::Color::FromHex(on ? SettingsPanel::OnColor : SettingsPanel::OffColor)
                .value_or(Engine::Color{1, 1, 1, 1}));
    if (text) text->SetText(label);
}

}  // namespace

void SettingsPanel::Fields(Engine::FieldVisitor& f) {
    Panel::Fields(f);
    f("_imgReducedMotion", _imgReducedMotion);
    f("_txtReducedMotion", _txtReducedMotion);
    f("_imgAnimationSpeed", _imgAnimationSpeed);
    f("_txtAnimationSpeed", _txtAnimationSpeed);
    f("_imgVibration", _imgVibration);
    f("_txtVibration", _txtVibration);
}

void SettingsPanel::OnEnable() {
    Panel::OnEnable();
    changed_ = GameSettings::Changed.Connect([this] { Refresh(); });
    // Settings may have changed while the card was disabled and not listening, so it is redrawn
    // each time it is enabled.
    Refresh();
}

void SettingsPanel::OnDisable() {
    Panel::OnDisable();
    changed_.Cancel();
}

void SettingsPanel::Refresh() {
    const bool reduced = GameSettings::ReducedMotion();
    ShowSwitch(_imgReducedMotion.Get(), _txtReducedMotion.Get(), reduced, reduced ? "On" : "Off");
    // Every speed other than Fast is shown as "Normal" with the off color.
    const bool fast = GameSettings::Speed() == GameSettings::AnimationSpeed::Fast;
    ShowSwitch(_imgAnimationSpeed.Get(), _txtAnimationSpeed.Get(), fast, fast ? "Fast" : "Normal");
    const bool vibration = GameSettings::Vibration();
    ShowSwitch(_imgVibration.Get(), _txtVibration.Get(), vibration, vibration ? "On" : "Off");
}

void SettingsPanel::OnClickReducedMotion() {
    // Does not touch the switch itself; its look follows from the Changed subscription, as with
    // the other two settings.
    GameSettings::SetReducedMotion(!GameSettings::ReducedMotion());
}

void SettingsPanel::OnClickAnimationSpeed() {
    const bool fast = GameSettings::Speed() == GameSettings::AnimationSpeed::Fast;
    // Fast goes to Normal, and whatever else is stored goes to Fast.
    GameSettings::SetSpeed(fast ? GameSettings::AnimationSpeed::Normal
                                : GameSettings::AnimationSpeed::Fast);
}

void SettingsPanel::OnClickVibration() {
    GameSettings::SetVibration(!GameSettings::Vibration());
}

void SettingsPanel::OnClickResetStatistics() {
    OpenCard<ResetStatisticsPanel>(*this);
}

void ResetStatisticsPanel::OnClickConfirm() {
    // What the game in play counted so far goes too: after a reset every figure starts at zero.
    if (auto* keeper = Engine::World::Current().FindObjectOfType<StatisticsKeeper>())
        keeper->Commit();
    // Must follow the commit: in the other order, the game in play would be added to the figures
    // just cleared.
    Statistics::Reset();
    if (Showing()) Exit();
}

}  // namespace MyGame
