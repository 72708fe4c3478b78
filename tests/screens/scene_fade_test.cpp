// "Play again" and the splash's end fade through the background instead of cutting: the shared
// loading screen comes up without its words, the scene changes behind it, and it fades away;
// with reduced motion the change is a cut. The pause card's Restart keeps the words.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/motion.h"
#include "engine/ui/canvas_group.h"
#include "screens/game_over_panel.h"
#include "screens/game_play_panel.h"
#include "screens/more_panel.h"
#include "screens/shared_ui_manager.h"
#include "screens_fixture.h"

namespace {

using MyGame::LoadingPanel;
using MyGame::SharedUIManager;
using ScreensTest::Game;

float CoverAlpha() {
    LoadingPanel* lp = SharedUIManager::LoadingPanel();
    auto* group = lp ? lp->GetComponent<Engine::CanvasGroup>() : nullptr;
    return lp && lp->Showing() && group ? group->Alpha() : 0.0f;
}

// The cover's alpha in each frame from the click until it has gone, and the frame the old scene
// went in.
struct Fade {
    std::vector<float> alphas;
    int sceneGoneAt = -1;
    bool words = false;
};

template <typename Click>
Fade Watch(Game& g, Engine::Ref<Engine::Component> oldScene, Click click) {
    Fade f;
    click();
    f.words = SharedUIManager::LoadingPanel()->WordsShown();
    for (int frame = 0; frame < 120; ++frame) {
        f.alphas.push_back(CoverAlpha());
        if (!oldScene && f.sceneGoneAt < 0) f.sceneGoneAt = frame;
        if (f.sceneGoneAt >= 0 && !SharedUIManager::LoadingPanel()->Showing()) break;
        g.app->Step();
    }
    return f;
}

TEST(SceneFade, PlayAgainFadesThroughTheBackgroundOrCutsWithReducedMotion) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        Game g(false);
        Engine::Motion::reduced = reduced;
        g.FillBoard();
        ASSERT_GT(g.FramesUntilShown(g.Over()), 0);
        g.app->RunFor(1);
        Engine::Ref<Engine::Component> old(g.Over());
        const Fade f = Watch(g, old, [&] { g.Over()->OnClickRestart(); });
        ASSERT_GE(f.sceneGoneAt, 0) << "no new game";
        EXPECT_FALSE(f.words) << "a fade, not the loading screen";
        const float most = *std::max_element(f.alphas.begin(), f.alphas.end());
        if (reduced) {
            EXPECT_LE(f.sceneGoneAt, 2);
            EXPECT_EQ(std::count_if(f.alphas.begin(), f.alphas.end(),
                                    [](float a) { return a > 0 && a < 1; }),
                      0)
                << "no frame half way";
        } else {
            // The old scene stays until fully covered, a fifth of a second later.
            EXPECT_NEAR(f.sceneGoneAt, 13, 2);
            EXPECT_EQ(most, 1.0f);
            EXPECT_GT(f.alphas[6], 0.2f);
            EXPECT_LT(f.alphas[6], 0.8f);
            EXPECT_TRUE(std::is_sorted(f.alphas.begin(), f.alphas.begin() + f.sceneGoneAt));
            EXPECT_LT(f.alphas.size(), 40u) << "and it is gone again within about half a second";
        }
        EXPECT_TRUE(g.Screens()->GetGamePlayPanel()->Showing());
        EXPECT_EQ(g.app->Problems(), "");
        Engine::Motion::Reset();
    }
}

TEST(SceneFade, ThePauseCardsRestartStillShowsTheLoadingScreensWords) {
    Game g;
    g.Screens()->GetGamePlayPanel()->OnClickMore();
    auto* more = g.Screens()->GetPanel<MyGame::MorePanel>();
    ASSERT_NE(more, nullptr);
    Engine::Ref<Engine::Component> old(more);
    const Fade f = Watch(g, old, [&] { more->OnClickRestart(); });
    EXPECT_TRUE(f.words);
    EXPECT_GE(f.sceneGoneAt, 0);
}

}  // namespace
