/*
 * Enters the game's component classes in the engine's type catalogue, each under a text name. A
 * Register call lists the class first, then the further types it is registered with, and last the
 * name. Scenes refer to a class by that name, so changing a string here cuts off the scenes that
 * use it, even though the code still compiles.
 */
#include "game/register_game_types.h"

#include "engine/core/type_catalog.h"
#include "game/auto_camera_sizer.h"
#include "game/axis_line_effect.h"
#include "game/board_feedback.h"
#include "game/board_game_controller.h"
#include "game/board_input_controller.h"
#include "game/board_key_control.h"
#include "game/board_vibration.h"
#include "game/camera_follower.h"
#include "game/daily_tally.h"
#include "game/debug/toast_message.h"
#include "game/first_game_hint.h"
#include "game/game_manager.h"
#include "game/game_resume.h"
#include "game/level_manager.h"
#include "game/move_queue.h"
#include "game/snap_to_nearest_grid.h"
#include "game/sprite_render_re_sizer.h"
#include "game/statistics_keeper.h"
#include "game/world_width_image.h"

void RegisterGameTypes() {
    // Held by reference so that the entries go into the shared catalogue and not into a local
    // copy.
    auto& c = Engine::TypeCatalog::Instance();
    c.Register<BoardInputController, Engine::Component>("BoardInputController");
    c.Register<BoardGameController, Engine::Component>("BoardGameController");
    c.Register<BoardFeedback, Engine::Component>("BoardFeedback");
    c.Register<MoveQueue, Engine::Component>("MoveQueue");
    c.Register<BoardKeyControl, Engine::Component>("BoardKeyControl");
    c.Register<FirstGameHint, Engine::Component>("FirstGameHint");
    c.Register<LevelManager, Engine::Component>("LevelManager");
    c.Register<StatisticsKeeper, Engine::Component>("StatisticsKeeper");
    c.Register<GameResume, Engine::Component>("GameResume");
    c.Register<DailyTally, Engine::Component>("DailyTally");
    c.Register<BoardVibration, Engine::Component>("BoardVibration");
    // The catalogue name is independent text: this class sits in a namespace, yet is entered
    // without it.
    c.Register<MyGame::GameManager, Engine::Component>("GameManager");
    // Lists IInilizable besides Component, unlike the entries around it, which give Component
    // alone.
    c.Register<AutoCameraSizer, IInilizable, Engine::Component>("AutoCameraSizer");
    c.Register<SnapToNearestGrid, Engine::Component>("SnapToNearestGrid");
    c.Register<WorldWidthImage, Engine::Component>("WorldWidthImage");
    c.Register<SpriteRenderReSizer, Engine::Component>("SpriteRenderReSizer");
    c.Register<CameraFollower, Engine::Component>("CameraFollower");
    c.Register<AxisLineEffect, Engine::Component>("AxisLineEffect");
    // The game's reduced copy of the debug library's toast; its catalogue name differs so that
    // scenes can name either.
    c.Register<::ToastMessage, ::Singleton<::ToastMessage>, Engine::Component>("GameToastMessage");
}
