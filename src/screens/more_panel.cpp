#include "screens/more_panel.h"

#include "game/game_manager.h"
#include "screens/statistics_panel.h"

namespace MyGame {

void MorePanel::OnClickRestart() {
    GameManager::LoadGame(true);
}

void MorePanel::OnClickStatistics() {
    StatisticsPanel::Open(*this);
}

}  // namespace MyGame
