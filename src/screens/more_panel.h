// The "more" screen: restart, the music and sound switches, rating, and back to the game.
#pragma once

#include "ui_essentials/panel.h"

namespace MyGame {

class MorePanel : public Vantrel::Essentials::UI::Panel {
  public:
    // "Restart": reloads the play scene behind the loading screen.
    void OnClickRestart();
};

}  // namespace MyGame
