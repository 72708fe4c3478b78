/*
 * Enters the board's component and asset types in the engine's shared type catalog, each under a
 * string name and together with the types it can be treated as.
 */
#include "board/register_board_types.h"

#include "board/board.h"
#include "board/board_fill_animator.h"
#include "board/board_logic_controller.h"
#include "board/board_next_shape_viewer.h"
#include "board/board_shape_controller.h"
#include "board/board_tile.h"
#include "board/break_effect.h"
#include "board/floating_label.h"
#include "board/next_shape_viewer_tile.h"
#include "board/points_feedback.h"
#include "board/shape.h"
#include "board/shape_infos.h"
#include "engine/core/type_catalog.h"
#include "engine/physics/box_collider_2d.h"

// The template arguments give the type first and then its bases, interfaces included. The strings
// are separate from the C++ names, so renaming a class does not change the name it is registered
// under.
void RegisterBoardTypes() {
    auto& c = Engine::TypeCatalog::Instance();
    // The shape template's hit box; a later engine registration of the same name is a no-op.
    c.Register<Engine::BoxCollider2D, Engine::Component>("BoxCollider2D");
    // Listed as an asset, unlike the other entries, which are components.
    c.Register<ShapeInfos, Engine::Asset>("ShapeInfos");
    c.Register<Board, IInitializable, Engine::Component>("Board");
    c.Register<BoardTile, Engine::Component>("BoardTile");
    c.Register<Shape, Engine::Component>("Shape");
    c.Register<BoardShapeController, Engine::Component>("BoardShapeController");
    c.Register<BoardLogicController, Engine::Component>("BoardLogicController");
    // Both the task base and its interface are listed beside the component base.
    c.Register<BoardFillAnimator, ReusableTask, IReusableTask, Engine::Component>(
        "BoardFillAnimator");
    c.Register<BoardNextShapeViewer, Engine::Component>("BoardNextShapeViewer");
    c.Register<NextShapeViewerTile, Engine::Component>("NextShapeViewerTile");
    c.Register<BreakEffect, Engine::Component>("BreakEffect");
    c.Register<PointsFeedback, Engine::Component>("PointsFeedback");
    c.Register<FloatingLabel, Engine::Component>("FloatingLabel");
}
