#include "app/play_reports.h"

#include <filesystem>
#include <sstream>

#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/board_next_shape_viewer.h"
#include "board/board_shape_controller.h"
#include "board/board_text.h"
#include "engine/core/state_report.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/board_input_controller.h"
#include "game/board_script.h"
#include "game/first_game_hint.h"
#include "game/game_manager.h"
#include "game/game_resume.h"
#include "game/level_manager.h"
#include "game/saved_game_file.h"
#include "screens/card_navigator.h"
#include "screens/game_play_panel.h"

namespace Slidefall {

namespace {

using nlohmann::json;

template <class T>
T* Find() {
    auto* world = Engine::World::CurrentOrNull();
    return world ? world->FindObjectOfType<T>() : nullptr;
}

json Lines(const std::string& text) {
    json lines = json::array();
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Screen pixels, bottom-left origin, of the game area.
json Point(Engine::Vector2 p) {
    return {p.x, p.y};
}

json Board() {
    auto* logic = Find<BoardLogicController>();
    ::Board* board = logic ? logic->GetBoard() : nullptr;
    if (!board || !logic->ShapeController()) return nullptr;
    auto* input = board->GetComponent<BoardInputController>();
    const Engine::Vector2 top = BoardScript::CellScreenPoint(*board, {0, board->Rows() - 1});
    json out = {
        {"lines", Lines(BoardText::Print(logic->ShapeController()->Grid()))},
        {"columns", board->Columns()},
        {"rows", board->Rows()},
        {"busy", logic->Processing() || (input && !input->Interactable)},
        // The cell of column c in line r (the top row first) lies at origin + (c, r) *
        // pitch; the board's own rows count from the bottom.
        {"origin", Point(top)},
        {"pitch", Point(BoardScript::CellScreenPoint(*board, {1, board->Rows() - 2}) - top)}};
    if (auto* next = Find<BoardNextShapeViewer>()) {
        std::string row;
        for (const auto& piece : next->Row())
            for (int i = 0; i < piece.info.size; ++i)
                row += piece.info.IsShape()
                           ? BoardText::ColorChar(piece.info.color, BoardText::CatalogueColors())
                           : '.';
        out["next"] = row;
    }
    return out;
}

json Buttons(const Vantrel::Essentials::UI::Panel& panel) {
    json out = json::array();
    for (Engine::Button* b : MyGame::CardNavigator::Buttons(panel)) {
        auto* rect = b->GetComponent<Engine::RectTransform>();
        if (!rect) continue;
        const Engine::UIRect r = rect->ScreenRect();
        out.push_back(
            {{"name", b->Owner().Name()}, {"center", Point(r.Center())}, {"size", Point(r.size)}});
    }
    return out;
}

json Card() {
    auto* nav = Find<MyGame::CardNavigator>();
    auto* card = nav ? nav->TopCard() : nullptr;
    if (!card) {
        auto* play = Find<MyGame::GamePlayPanel>();
        return {{"name", nullptr}, {"buttons", play ? Buttons(*play) : json::array()}};
    }
    return {{"name", card->Owner().Name()}, {"buttons", Buttons(*card)}};
}

// The local test ads' full-screen ad, when one is up, and its close button.
json FullScreenAd() {
    auto* world = Engine::World::CurrentOrNull();
    Engine::SceneObject* ad = world ? world->Find("TestFullScreenAd") : nullptr;
    if (!ad || !ad->ActiveInHierarchy()) return nullptr;
    json out = {{"close", nullptr}};
    for (auto* button : ad->GetComponentsInChildren<Engine::Button>())
        if (auto* rect = button->GetComponent<Engine::RectTransform>())
            out["close"] = {{"center", Point(rect->ScreenRect().Center())}};
    return out;
}

}  // namespace

void AddPlayReports() {
    Engine::StateReport::Add("ad", FullScreenAd);
    // Games written to disk so far: a test that waits for a turn's save waits for this to grow.
    static int saves = 0;
    static Engine::Subscription counting =
        GameResume::Saved.Connect([](const SavedGame&) { ++saves; });
    Engine::StateReport::Add("saves", [] { return saves; });
    Engine::StateReport::Add("savedGame", []() -> json {
        try {
            return std::filesystem::exists(SavedGameFile::BesidePrefs());
        } catch (const std::exception&) {
            return nullptr;
        }
    });
    Engine::StateReport::Add("board", Board);
    Engine::StateReport::Add("card", Card);
    Engine::StateReport::Add("score", []() -> json {
        auto* level = LevelManager::Instance();
        if (!level) return nullptr;
        auto* resume = Find<GameResume>();
        // A new game's opening turn may already have scored (a dealt row's shapes can drop into
        // the next row's hole and fill it): "restored" tells a new game from a saved one.
        return {{"score", level->Score()},
                {"best", static_cast<int>(MyGame::GameManager::BEST_SCORE)},
                {"state", static_cast<int>(level->CurrentState())},
                {"restored", resume && resume->Restored()}};
    });
    Engine::StateReport::Add("hint", []() -> json {
        auto* hint = Find<FirstGameHint>();
        return hint && (hint->Showing() || hint->Pending());
    });
}

}  // namespace Slidefall
