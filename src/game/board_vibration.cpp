/*
 * Turns board and game events into rumble calls, counting the waves of the current turn to set the
 * strength. Subscriptions are made only beside the active LevelManager, so a duplicate's component
 * stays silent.
 */
#include "game/board_vibration.h"

#include <algorithm>

#include "board/board_logic_controller.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "game/game_settings.h"
#include "game/level_manager.h"

void BoardVibration::OnCreate() {
    Component::OnCreate();
    LevelManager* level = GetComponent<LevelManager>();
    if (!level || LevelManager::Instance() != level) return;
    logic_ = level->GetBoardLogicController();
    if (logic_) {
        waveBroke_ = logic_->WaveBroke.Connect([this](int, bool) { OnWaveBroke(); });
        turnEnded_ = logic_->TurnEnded.Connect([this] { wave_ = 0; });
    }
    gameOver_ =
        LevelManager::GameOver.Connect([] { Rumble(GameOverStrength, GameOverMilliseconds); });
}

void BoardVibration::OnWaveBroke() {
    ++wave_;
    // The first wave has factor 1: 0.35, then 0.4375, 0.525 and so on; the ninth would be 1.05 and
    // is capped at 1.
    Rumble(std::min(1.0f, BreakStrength * (1.0f + 0.25f * static_cast<float>(wave_ - 1))),
           BreakMilliseconds);
}

void BoardVibration::Rumble(float strength, int milliseconds) {
    if (!GameSettings::Vibration()) return;
    Engine::World* world = Engine::World::CurrentOrNull();
    if (Engine::Platform* platform = world ? world->GetPlatform() : nullptr)
        platform->Rumble(strength, milliseconds);
}
