// The "more" screen: restart, the music and sound switches, rating, the statistics and settings
// cards, "how to play", and back to the game.
#pragma once

#include "engine/ui/text.h"
#include "ui_essentials/panel.h"

namespace MyGame {

class MorePanel : public Vantrel::Essentials::UI::Panel {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // Writes the line saying this run does not save (empty when it does), then shows the card.
    // "Daily" is hidden while a daily game is in play: it would leave that game (settling a
    // counted one at its score so far) for a practice game at one press.
    void Show(bool animate, Callback completed) override;
    // "Restart": reloads the play scene behind the loading screen.
    void OnClickRestart();
    // "How to play": back to the game, where the first game's hint shows again.
    void OnClickHowToPlay();
    // "Statistics": shows the statistics card over this one.
    void OnClickStatistics();
    // "Settings": shows the settings card over this one.
    void OnClickSettings();

    Engine::Ref<Engine::Text> _txtNotSaving;
    Engine::Ref<Engine::SceneObject> _dailyButton;
};

}  // namespace MyGame
