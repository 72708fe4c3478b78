// The play scene's screen manager: shows the play screen when a game starts and, a moment after a
// game ends, the continue offer (when a rewarded video is ready) or the game-over screen.
#pragma once

#include "engine/core/event.h"
#include "presets/preset_value.h"
#include "ui_essentials/ui_manager.h"

namespace MyGame {

class GamePlayPanel;
class GameOverPanel;
class ContinuePanel;

class UIManager : public Vantrel::Essentials::UI::UIManager {
  public:
    void Fields(Engine::FieldVisitor& f) override;

    // This manager's own screens of those types (null when it lists none).
    MyGame::GamePlayPanel* GetGamePlayPanel() const;
    MyGame::GameOverPanel* GetGameOverPanel() const;
    MyGame::ContinuePanel* GetContinuePanel() const;

    // Seconds between the end of a game and its next screen ("GO_PANEL_DELAY").
    Vantrel::Presets::PresetValue<float> _gameOverPanelDelay{"GO_PANEL_DELAY", 0.0f};

    // Whether something covers the board now: a full-screen ad, any screen of this manager but the
    // play screen, or one of the shared screens (loading, pop-up, rating prompt, consent).
    bool BoardCovered() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Keeps the board's input off under the screens that cover it.
    void OnLateUpdate() override;

  private:
    void OnGameStarted();
    void OnGameOver();
    Engine::Routine ShowAfterGameOver();

    // While enabled.
    Engine::Subscription gameStarted_;
    Engine::Subscription gameOver_;
};

}  // namespace MyGame
