// Keeps the game in play restorable from disk at any moment: saved after every finished turn and
// when the app leaves the foreground, restored into the play scene at its creation, forgotten
// when the game ends or the player starts a new one. Phones end apps in the background without
// warning; a kill in the middle of a turn costs that turn's move and nothing else.
#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/saved_game.h"
#include "game/saved_game_file.h"

class BoardLogicController;
class LevelManager;

class GameResume : public Engine::Component {
  public:
    // Raised with a game about to be written, and again once it is on disk (the simulator
    // reports both, so that a kill test knows which saves may have landed).
    static inline Engine::Event<const SavedGame&> Saving;
    static inline Engine::Event<const SavedGame&> Saved;
    // Raised just before the saved game is deleted (the game ended or a new one was asked for).
    static inline Engine::Event<> Forgetting;

    // Deletes the saved game beside the preferences, if any (a new game by the player's choice);
    // the game still on screen saves nothing more.
    static void ForgetSavedGame();

    // Whether this scene's game was restored from a saved game.
    bool Restored() const { return restored_; }
    // The game as it stands, when it is one that can be resumed: in play and between turns (or at
    // the very end of one). Nothing otherwise.
    std::optional<SavedGame> Capture();
    // Saves the game as it stands when it can be resumed and differs from the last save; false
    // when a save was due and failed.
    bool SaveNow();

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    static void DeleteSavedGame();
    void Restore();
    void OnTurnEnded();
    void OnGameOver();
    void OnFocusChanged(bool focused);
    // No turn, no continue and no glide under way: what is on the board is what the grid says.
    bool BetweenTurns();
    SavedGameFile* File();

    static inline Engine::Ref<GameResume> current_;

    Engine::Ref<LevelManager> level_;
    Engine::Ref<BoardLogicController> logic_;
    std::optional<SavedGameFile> file_;
    std::string lastWritten_;
    bool restored_ = false;
    bool abandoned_ = false;
    Engine::Subscription turnEnded_;
    Engine::Subscription gameOver_;
    Engine::Subscription focusChanged_;
};
