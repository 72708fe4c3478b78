// When the game offers the rating prompt: once a game-over card has finished showing without an
// interstitial, and only when the count of finished games (TOTAL_GAME_COUNT, one per game-over
// card) has passed the threshold. The prompt takes every tap while it is up and never comes over
// the continue offer.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "game/game_manager.h"
#include "screens/shared_ui_manager.h"
#include "screens/store/rating_pop_up.h"
#include "screens_fixture.h"

using Vantrel::Store::RatingPopUp;

namespace {

// A started game in which the prompt's conditions are set by hand. The base constructor has
// already installed the scripted ads and run the first frames, so the interstitial is switched off
// and the count of finished games overwritten afterwards, before the test fills the board.
struct PromptGame : ScreensTest::Game {
    explicit PromptGame(bool rewardedLoaded, int gamesPlayed) : Game(rewardedLoaded) {
        ads->interstitialLoaded = false;
        MyGame::GameManager::TOTAL_GAME_COUNT = gamesPlayed;
    }
    RatingPopUp* Prompt() { return MyGame::SharedUIManager::RatingPopUp(); }
};

TEST(RatingPromptFlow, ComesOnceTheGameOverCardHasShownAndTakesTheTapsUnderIt) {
    PromptGame g(false, RatingPopUp::MIN_GAME_COUNT_AT_START);
    ASSERT_NE(g.Prompt(), nullptr);
    g.FillBoard();
    MyGame::GameOverPanel* over = g.Over();
    ASSERT_GT(g.FramesUntilShown(over), 0);
    EXPECT_FALSE(g.Prompt()->Showing()) << "not over the card while it fades in";
    g.app->RunFor(1);
    EXPECT_EQ(MyGame::GameManager::TOTAL_GAME_COUNT.Get(), RatingPopUp::MIN_GAME_COUNT_AT_START + 1)
        << "the game-over card counts the game";
    ASSERT_TRUE(g.Prompt()->Showing());

    // "Play again" lies under the prompt: the tap lands on the prompt and starts nothing.
    Engine::Button* restart = g.ButtonNamed("overRestart");
    ASSERT_NE(restart, nullptr);
    const Engine::Vector2 at = g.ScreenCentreOf(restart->Owner());
    Engine::Ref<MyGame::GameOverPanel> screen(over);
    g.Tap(at);
    g.app->Step(3);
    EXPECT_TRUE(g.Prompt()->Showing());
    g.app->Step(27);  // longer than the fade to a new game
    EXPECT_TRUE(screen.Alive()) << "the game restarted under the prompt";

    g.Prompt()->OnClickLater();
    g.app->RunFor(1);
    EXPECT_FALSE(g.Prompt()->Showing());
    EXPECT_EQ(RatingPopUp::NextMinCount(),
              RatingPopUp::MIN_GAME_COUNT_AT_START + 1 + RatingPopUp::MIN_GAME_COUNT_AFTER_LATER);
    g.Tap(at);
    EXPECT_TRUE(g.app->RunUntil([&] { return !screen.Alive(); }, 60))
        << "with the prompt gone the same tap plays again";
    EXPECT_EQ(g.app->Problems(), "");
}

// The count starts ten past the threshold, so a prompt that stays away is not kept back by too few
// games.
TEST(RatingPromptFlow, NeverComesOverTheContinueOfferNorAfterAContinuedGame) {
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "video watched: the game goes on" : "offer closed");
        PromptGame g(true, RatingPopUp::MIN_GAME_COUNT_AT_START + 10);
        g.ads->rewardedFinishes = watched;
        g.FillBoard();
        MyGame::ContinuePanel* offer = g.Continue();
        ASSERT_GT(g.FramesUntilShown(offer), 0);
        for (int frame = 0; frame < 60; ++frame) {
            EXPECT_FALSE(g.Prompt()->Showing()) << "frame " << frame;
            g.app->Step();
        }
        // The scripted video ends at once or within the frames below, and its outcome decides:
        // finished, play goes on; unfinished, the game-over card comes and brings the prompt.
        offer->OnClickContinue();
        for (int frame = 0; frame < 120; ++frame) {
            // Checked on every frame, because an overlap while one panel gives way to the other
            // would be gone by the end.
            EXPECT_FALSE(offer->Showing() && g.Prompt()->Showing()) << "frame " << frame;
            g.app->Step();
        }
        EXPECT_FALSE(offer->Showing());
        EXPECT_EQ(g.Over()->Showing(), !watched);
        EXPECT_EQ(g.Prompt()->Showing(), !watched) << "only the game-over card brings it";
        // A continued game has shown no game-over card, so it is not counted yet.
        EXPECT_EQ(MyGame::GameManager::TOTAL_GAME_COUNT.Get(),
                  RatingPopUp::MIN_GAME_COUNT_AT_START + 10 + (watched ? 0 : 1));
    }
}

TEST(RatingPromptFlow, AnInterstitialAtGameOverKeepsThePromptAway) {
    PromptGame g(false, RatingPopUp::MIN_GAME_COUNT_AT_START + 10);
    // The fixture turned the interstitial off; it has to be loaded again before the board fills,
    // since the game-over card is where it gets shown.
    g.ads->interstitialLoaded = true;
    g.FillBoard();
    ASSERT_GT(g.FramesUntilShown(g.Over()), 0);
    g.app->RunFor(1);
    // Shows that the interstitial really ran, so the missing prompt is not merely a late one.
    EXPECT_EQ(g.ads->Count("Show:Interstitial"), 1);
    EXPECT_FALSE(g.Prompt()->Showing()) << "one interruption at a time";
}

}  // namespace
