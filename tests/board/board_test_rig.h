// The board object as the game builds it (board, occupancy grid, turn pipeline, fill animation
// and next-row preview) on the headless engine, with helpers to load text boards, script the
// next rows and run a Routine to its end.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_fill_animator.h"
#include "board/board_logic_controller.h"
#include "board/board_next_shape_viewer.h"
#include "board/board_shape_controller.h"
#include "board/board_text.h"
#include "board/board_tile.h"
#include "board/shape.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/serialization/json_parse.h"
#include "support/headless_app.h"

namespace BoardTest {

inline constexpr const char* BoardRigJson = R"({
  "id": "board", "name": "Board", "position": [0, 0.5, 0],
  "components": [
    {"class": "Board", "boardTileTemplate": {"template": "Templates/BoardTile", "component": "BoardTile"},
     "_sizeInWorld": [8, 10], "_spacing": 0.05},
    {"class": "BoardShapeController"},
    {"class": "BoardLogicController",
     "_shapeTemplate": {"template": "Templates/Shape", "component": "Shape"},
     "_shapeBreakEffectTemplate": {"template": "Templates/BreakEffect", "component": "BreakEffect"}},
    {"class": "BoardFillAnimator"}
  ],
  "children": [
    {"id": "preview", "name": "NextRow", "position": [0, -5.2, 0],
     "components": [
       {"class": "BoardNextShapeViewer",
        "_nextShapeViewerTileTemplate": {"template": "Templates/NextShapeViewerTile",
                                         "component": "NextShapeViewerTile"},
        "_logicController": {"object": "board", "component": "BoardLogicController"}}
     ]}
  ]
})";

struct BoardRig {
    Engine::SceneObject* object = nullptr;
    Board* board = nullptr;
    BoardShapeController* shapes = nullptr;
    BoardLogicController* logic = nullptr;
    BoardFillAnimator* fill = nullptr;
    BoardNextShapeViewer* preview = nullptr;

    // Builds the board; with startRoutine false the first turn does not run by itself.
    explicit BoardRig(bool startRoutine = false) {
        std::vector<std::unique_ptr<Engine::SceneObject>> owned;
        Engine::SceneObject* tree = Engine::SceneLoader::BuildTemplate(
            Engine::ParseJson(BoardRigJson), "board test rig", owned);
        object = Engine::Instantiate(tree);
        board = object->GetComponent<Board>();
        shapes = object->GetComponent<BoardShapeController>();
        logic = object->GetComponent<BoardLogicController>();
        fill = object->GetComponent<BoardFillAnimator>();
        preview = object->GetComponentInChildren<BoardNextShapeViewer>();
        logic->runStartRoutine = startRoutine;
    }

    // A shape of the game's template, initialised for this board.
    Shape* MakeShape(ShapeInfo info) const {
        auto* tmpl = Engine::Resources::LoadTemplate("Templates/Shape");
        Shape* shape = tmpl ? Engine::Instantiate(tmpl->GetComponent<Shape>()) : nullptr;
        if (shape) shape->Init({info, board->TileSize(), board->Spacing()});
        return shape;
    }
    // Replaces the board's shapes by those of `text` (rows from the top down).
    std::vector<Shape*> Load(std::string_view text) const {
        for (Shape* s : shapes->Shapes()) {
            shapes->RemoveShape(*s);
            Engine::DestroyImmediate(&s->Owner());
        }
        return BoardText::Load(text, *shapes, [this](ShapeInfo info) { return MakeShape(info); });
    }
    std::string Print() const { return BoardText::Print(shapes->Grid()); }
    // The rows the next turns add, in order (random rows follow when they run out).
    void ScriptRows(const std::vector<std::string>& rows) const {
        std::vector<ShapeRowProvider::Row> script;
        for (const auto& r : rows) script.push_back(BoardText::ParseRow(r));
        auto provider = std::make_unique<ShapeRowProvider>(board->Columns());
        provider->Script(std::move(script));
        logic->SetRowProvider(std::move(provider));
    }
};

namespace Detail {
inline Engine::Routine Flagged(Engine::Routine r, std::shared_ptr<bool> done) {
    co_await std::move(r);
    *done = true;
}
}  // namespace Detail

// Starts `r` on `host` and runs frames until it has ended; false when maxFrames ran out.
inline bool RunToEnd(SlidefallTest::HeadlessApp& app, Engine::Component& host, Engine::Routine r,
                     int maxFrames = 3000, int* frames = nullptr) {
    auto done = std::make_shared<bool>(false);
    host.StartRoutine(Detail::Flagged(std::move(r), done));
    int n = 0;
    while (!*done && n < maxFrames) {
        app.Step();
        ++n;
    }
    if (frames) *frames = n;
    return *done;
}

}  // namespace BoardTest
