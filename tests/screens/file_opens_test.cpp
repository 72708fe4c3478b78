// A scene's files are read while it loads; its frames never wait on the disk. The real game on the
// real platform (offscreen window, software renderer, the mixer on SDL's dummy sound driver) is
// played through turns, the pause card and its settings and statistics, the continue video, a
// continued game, the game-over card and a new game, and every file the engine's file layer opened
// outside a scene load is a failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/shape.h"
#include "engine/assets/resource_files.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/game_runner.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/services/ads.h"
#include "engine/ui/button.h"
#include "game/board_game_controller.h"
#include "game/board_input_controller.h"
#include "screens/continue_panel.h"
#include "screens/game_over_panel.h"
#include "screens/game_ui_manager.h"
#include "support/headless_app.h"
#include "support/register_types.h"
#include "support/scripted_ads.h"

namespace {

class PlayedGame {
  public:
    PlayedGame() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // What earlier tests of this program opened is theirs.
        Engine::ResourceFiles::ClearOutsideLoads();
        auto fake = std::make_unique<SlidefallTest::ScriptedAds>();
        ads = fake.get();
        Engine::Ads::Install(std::move(fake));
        data_ = SlidefallTest::MakeTempFolder("slidefall-file-opens");
        Engine::Application::SetPersistentDataPath(data_);
        Engine::Random::InitState(1);
        Engine::SdlPlatform::Options o;
        o.logicalSize = {540, 960};
        o.hidden = true;
        o.renderer = Engine::SdlPlatform::RendererChoice::Software;
        o.targetFps = 0;
        o.fixedFrameTime = 1.0 / 60;
        platform_ = std::make_unique<Engine::SdlPlatform>(o);
        if (!platform_->Ok()) return;
        Engine::GameRunner::Options run;
        run.scene = "Main";
        // As the game makes them: after the first frame, in a load of their own.
        run.afterFirstFrame = [] { SlidefallTest::CreateStartupObjects(); };
        runner_ = std::make_unique<Engine::GameRunner>(*platform_, run);
        started_ = runner_->Start();
    }
    ~PlayedGame() {
        runner_.reset();
        platform_.reset();
        Engine::Prefs::Uninstall();
        Engine::Ads::Install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
        unsetenv("SDL_AUDIODRIVER");
    }
    bool Ok() const { return started_; }
    std::string Error() const { return platform_ ? platform_->Error() : "no platform"; }
    Engine::World& World() { return runner_->GetWorld(); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) runner_->Frame();
    }
    // Clicks the button on the object of that name (a card's own), then lets the card move.
    void Click(const std::string& name) {
        for (auto* b : World().FindObjectsOfType<Engine::Button>(true))
            if (b->Owner().Name() == name) {
                b->Click();
                Step(45);
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }
    // One turn through the keys' path (the picked copy and the landing highlight are drawn, as
    // in a drag): the first shape that can slide a column, slid and dropped. False when none can.
    bool Turn() {
        auto* input = World().FindObjectOfType<BoardInputController>();
        if (!input) return false;
        for (Shape* s : input->ShapeController()->Shapes()) {
            const Engine::Vector2Int run = input->FreeColumns(*s);
            const int at = s->Coordinate().x;
            const int by = run.y > at ? 1 : run.x < at ? -1 : 0;
            if (by == 0 || !input->PickShape(*s)) continue;
            Step(5);
            input->SlidePicked(by);
            Step(5);
            input->DropPicked();
            Step(150);
            return true;
        }
        return false;
    }
    std::string InputState() {
        auto* input = World().FindObjectOfType<BoardInputController>();
        if (!input) return "no input";
        int movable = 0;
        for (Shape* s : input->ShapeController()->Shapes()) {
            const Engine::Vector2Int run = input->FreeColumns(*s);
            movable += run.x != run.y;
        }
        return "takes input " + std::to_string(input->TakesInput()) + ", movable " +
               std::to_string(movable);
    }
    // Fills the board as the last move of a game would, and waits for the card that follows.
    void FillBoard() {
        if (auto* game = World().FindObjectOfType<BoardGameController>()) game->SetIsFilled(true);
        auto* screens = World().FindObjectOfType<MyGame::UIManager>();
        for (int i = 0; i < 600 && screens && !screens->GetContinuePanel()->Showing() &&
                        !screens->GetGameOverPanel()->Showing();
             ++i)
            Step(1);
        Step(60);
    }

    SlidefallTest::ScriptedAds* ads = nullptr;

  private:
    std::filesystem::path data_;
    std::unique_ptr<Engine::SdlPlatform> platform_;
    std::unique_ptr<Engine::GameRunner> runner_;
    bool started_ = false;
};

std::string Listed(const std::vector<std::string>& files) {
    std::string out;
    for (const auto& f : files) out += (out.empty() ? "" : ", ") + f;
    return out;
}

TEST(FileOpens, NoFileIsOpenedBetweenSceneLoads) {
    PlayedGame game;
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Step(120);
    ASSERT_FALSE(Engine::ResourceFiles::Loading());
    ASSERT_GT(Engine::ResourceFiles::Opens(), 0u) << "the load read nothing through the layer";
    EXPECT_EQ(Listed(Engine::ResourceFiles::OpenedOutsideLoads()), "") << "at the start-up";
    Engine::ResourceFiles::ClearOutsideLoads();

    // Turns, with their sounds and effects.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(game.Turn()) << "turn " << i;
    EXPECT_EQ(Listed(Engine::ResourceFiles::OpenedOutsideLoads()), "") << "in play";
    Engine::ResourceFiles::ClearOutsideLoads();

    // The pause card, its settings (sound and music off and on again) and the statistics.
    for (const char* b :
         {"moreBtn", "moreSettings", "settingsMusic", "settingsMusic", "settingsSound",
          "settingsSound", "settingsBack", "moreStats", "statsBack", "moreResume"})
        game.Click(b);
    game.Step(120);
    ASSERT_TRUE(game.Turn()) << game.InputState();
    EXPECT_EQ(Listed(Engine::ResourceFiles::OpenedOutsideLoads()), "") << "on the cards";
    Engine::ResourceFiles::ClearOutsideLoads();

    // The continue video and a continued game, then the game-over card and its statistics.
    game.FillBoard();
    MyGame::UIManager* screens = game.World().FindObjectOfType<MyGame::UIManager>();
    ASSERT_NE(screens, nullptr);
    ASSERT_TRUE(screens->GetContinuePanel()->Showing());
    screens->GetContinuePanel()->OnClickContinue();
    game.Step(300);
    game.Turn();
    game.ads->rewardedLoaded = false;
    game.FillBoard();
    ASSERT_TRUE(screens->GetGameOverPanel()->Showing());
    game.Click("overStats");
    game.Click("statsBack");
    EXPECT_EQ(Listed(Engine::ResourceFiles::OpenedOutsideLoads()), "")
        << "in the continue video or on game over";
    Engine::ResourceFiles::ClearOutsideLoads();

    // A new game reloads the scene (its files may be read then), and plays without the disk.
    screens->GetGameOverPanel()->OnClickRestart();
    game.Step(120);
    ASSERT_TRUE(game.Turn());
    EXPECT_EQ(Listed(Engine::ResourceFiles::OpenedOutsideLoads()), "") << "after a new game";
}

}  // namespace
