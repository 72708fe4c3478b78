#include "screens/more_panel.h"

#include "game/game_manager.h"

namespace MyGame {

void MorePanel::OnClickRestart() {
    GameManager::LoadGame(true);
}

}  // namespace MyGame
