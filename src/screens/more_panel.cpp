#include "screens/more_panel.h"

#include "game/game_manager.h"
#include "screens/open_card.h"
#include "screens/settings_panel.h"
#include "screens/statistics_panel.h"

namespace MyGame {

void MorePanel::OnClickRestart() {
    GameManager::LoadGame(true);
}

void MorePanel::OnClickStatistics() {
    OpenCard<StatisticsPanel>(*this);
}

void MorePanel::OnClickSettings() {
    OpenCard<SettingsPanel>(*this);
}

}  // namespace MyGame
