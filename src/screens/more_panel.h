// The "more" screen: restart, the music and sound switches, rating, the statistics and settings
// cards, and back to the game.
#pragma once

#include "ui_essentials/panel.h"

namespace MyGame {

class MorePanel : public Vantrel::Essentials::UI::Panel {
  public:
    // "Restart": reloads the play scene behind the loading screen.
    void OnClickRestart();
    // "Statistics": shows the statistics card over this one.
    void OnClickStatistics();
    // "Settings": shows the settings card over this one.
    void OnClickSettings();
};

}  // namespace MyGame
