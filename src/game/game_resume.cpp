#include "game/game_resume.h"

#include <memory>

#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/shape.h"
#include "board/shape_infos.h"
#include "engine/core/errors.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/world.h"
#include "game/board_game_controller.h"
#include "game/board_input_controller.h"
#include "game/board_script.h"
#include "game/daily_game.h"
#include "game/game_manager.h"
#include "game/level_manager.h"

void GameResume::ForgetSavedGame() {
    if (current_) current_->abandoned_ = true;
    DeleteSavedGame();
    // Forgetting a daily game leaves it: the next game is the endless one, kept in its own file.
    DailyGame::Leave();
}

void GameResume::DeleteSavedGame() {
    std::filesystem::path file;
    try {
        file = DailyGame::SaveFile(SavedGameFile::BesidePrefs());
    } catch (const Engine::InvalidOperationError&) {
        return;  // no preferences folder, so no saved game either
    }
    Forgetting.Invoke();
    SavedGameFile::InPrefs(file).Clear();
}

SavedGameFile* GameResume::File() {
    if (!file_) {
        try {
            file_.emplace(
                SavedGameFile::InPrefs(DailyGame::SaveFile(SavedGameFile::BesidePrefs())));
        } catch (const Engine::InvalidOperationError&) {
            return nullptr;  // a world without preferences (some tests) keeps no game
        }
    }
    return &*file_;
}

void GameResume::OnCreate() {
    Component::OnCreate();
    level_ = GetComponent<LevelManager>();
    if (!level_) level_ = LevelManager::Instance();
    if (!level_ || LevelManager::Instance() != level_.Get()) return;
    current_ = this;
    logic_ = level_->GetBoardLogicController();
    if (!logic_) return;
    DailyGame::PrepareBoard(*level_, *logic_);
    Restore();
    turnEnded_ = logic_->TurnEnded.Connect([this] { OnTurnEnded(); });
    gameOver_ = LevelManager::GameOver.Connect([this] { OnGameOver(); });
    focusChanged_ =
        Engine::World::Current().focusChanged.Connect([this](bool f) { OnFocusChanged(f); });
}

void GameResume::OnDestroy() {
    Component::OnDestroy();
    // A game left in the middle of a turn (a new game, the daily game): its best still counts.
    if (current_ == this) MyGame::GameManager::BEST_SCORE.Commit();
    if (current_ == this) current_ = nullptr;
}

void GameResume::Restore() {
    Board* board = logic_->GetBoard();
    BoardShapeController* shapes = logic_->ShapeController();
    ShapeInfos* catalogue = ShapeInfos::Default();
    SavedGameFile* file = File();
    if (!board || !shapes || !catalogue || !file) return;
    ShapeRowProvider& rows = logic_->RowProvider();
    if (!rows.Stream()) return;
    std::optional<SavedGame> game = file->Load(board->Columns(), board->Rows(), *catalogue);
    if (!game) return;

    // The saved board replaces the opening rows; the first turn is the player's move.
    logic_->runStartRoutine = false;
    for (const auto& s : game->shapes) {
        Shape* shape = BoardScript::MakeShape(*board, s.info);
        if (shape) shapes->MoveShapeToCoordinate(*shape, {s.x, s.y});
    }
    rows.Stream()->SetState(game->random);
    rows.SetWaitingNextRow({std::make_shared<std::vector<ShapeRowProvider::Piece>>(game->next)});
    level_->RestoreGame(game->score, game->continueUsed);
    DailyGame::Restored(game->daily);
    lastWritten_ = game->ToJson();
    restored_ = true;
}

std::optional<SavedGame> GameResume::Capture() {
    if (abandoned_ || !level_ || !logic_ || level_->CurrentState() != LevelManager::State::Playing)
        return std::nullopt;
    Board* board = logic_->GetBoard();
    BoardShapeController* shapes = logic_->ShapeController();
    ShapeRowProvider& rows = logic_->RowProvider();
    if (!board || !shapes || !rows.Stream() || rows.WaitingNextRow().Empty()) return std::nullopt;
    SavedGame game;
    game.columns = board->Columns();
    game.rows = board->Rows();
    for (Shape* s : shapes->Shapes())
        game.shapes.push_back({s->Info(), s->Coordinate().x, s->Coordinate().y});
    game.next.assign(rows.WaitingNextRow().begin(), rows.WaitingNextRow().end());
    game.score = level_->Score();
    game.continueUsed = level_->ContinueUsed();
    game.random = rows.Stream()->State();
    game.daily = DailyGame::Capture();
    return game;
}

bool GameResume::SaveNow() {
    std::optional<SavedGame> game = Capture();
    SavedGameFile* file = File();
    if (!game || !file) return true;
    std::string bytes = game->ToJson();
    if (bytes == lastWritten_) return true;
    // The best score and the statistics are handed over first, and the writer writes them
    // first: a saved game never holds a score the stored best has not seen.
    Engine::Prefs::FlushIfDirty();
    Saving.Invoke(*game);
    lastWritten_ = std::move(bytes);
    return file->Save(*game, [self = Engine::Ref<GameResume>(this), saved = *game](bool ok) {
        if (ok) {
            Saved.Invoke(saved);
        } else if (self) {
            self->lastWritten_.clear();  // the next chance saves it again
        }
    });
}

void GameResume::OnTurnEnded() {
    // The best of the turn goes to the store now, so the writer takes it with the turn's game.
    MyGame::GameManager::BEST_SCORE.Commit();
    SaveNow();
}

void GameResume::OnGameOver() {
    MyGame::GameManager::BEST_SCORE.Commit();
    // The finished game's statistics are on disk before the game itself goes (handed over first).
    // Not ForgetSavedGame: a continue brings this game back into play, and it saves again.
    Engine::Prefs::FlushIfDirty();
    DeleteSavedGame();
    lastWritten_.clear();
}

bool GameResume::BetweenTurns() {
    if (!logic_ || logic_->Processing()) return false;
    BoardGameController* game = level_ ? level_->GetBoardGameController() : nullptr;
    BoardInputController* input = level_ ? level_->GetBoardInputController() : nullptr;
    auto& routines = Engine::World::Current().Routines();
    return game && input && input->Interactable && routines.CountForHost(logic_->HostKey()) == 0 &&
           routines.CountForHost(game->HostKey()) == 0;
}

void GameResume::OnFocusChanged(bool focused) {
    // The app may be ended in the background without another word: what can be saved is saved
    // now. Mid-turn, the save of the turn before stands.
    if (!focused && BetweenTurns()) SaveNow();
}
