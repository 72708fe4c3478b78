// The "Daily" button of the pause card and the game-over card: today's daily game (UTC), the
// endless game in play kept in its file until the daily game is left.
#pragma once

#include "engine/scene/component.h"

namespace MyGame {

class DailyButton : public Engine::Component {
  public:
    // Loads today's daily game behind the loading screen.
    void OnClick();
};

}  // namespace MyGame
