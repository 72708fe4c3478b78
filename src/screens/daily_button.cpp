/*
 * Starts today's daily game on a press, keeping no state here.
 */
#include "screens/daily_button.h"

#include "game/daily_game.h"

namespace MyGame {

void DailyButton::OnClick() {
    DailyGame::PlayToday();
}

}  // namespace MyGame
