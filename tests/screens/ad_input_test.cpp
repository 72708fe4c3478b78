// A full-screen ad takes every input until it closes: keys, a pad's buttons and touches reach
// neither the cards under it nor the board. Its close button has the focus ring, and Confirm or
// Back close it once it may be closed, as a tap on the button would. Played on the desktop
// build's own test ads, drawn over the real play scene, through the headless platform's keys.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/services/local_test_ads.h"
#include "game/level_manager.h"
#include "game/nav_input.h"
#include "screens/ads_manager.h"
#include "screens/card_navigator.h"
#include "screens_fixture.h"

using Engine::KeyCode;
using Engine::LocalTestAds;
using Engine::PadButton;
using Vantrel::Essentials::UI::ShowState;

namespace {

struct AdGame {
    LocalTestAds* ads;
    std::unique_ptr<ScreensTest::Game> game;
    explicit AdGame(LocalTestAds::Timing timing) {
        auto owned = std::make_unique<LocalTestAds>(timing);
        ads = owned.get();
        game = std::make_unique<ScreensTest::Game>(std::move(owned));
        NavInput::Reset();
        MyGame::AdsManager::Instance();
    }
    SlidefallTest::HeadlessApp& App() { return *game->app; }
    bool Playing() {
        LevelManager* level = LevelManager::Instance();
        return level && level->CurrentState() == LevelManager::State::Playing;
    }
    // Runs frames; fails the test at any frame where the game-over card is up over a game in
    // play.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            App().Step();
            ASSERT_FALSE(game->Over()->Showing() && Playing())
                << "the game-over card over a game in play";
        }
    }
    // Fills the board and waits for the continue offer to be up.
    void ToTheOffer() {
        game->FillBoard();
        ASSERT_TRUE(App().RunUntil(
            [&] { return game->Continue()->CurrentShowState() == ShowState::Show; }, 600));
    }
    Engine::SceneObject* Ring() { return App().World().Find("FocusRing"); }
};

LocalTestAds::Timing Quick() {
    LocalTestAds::Timing t;
    t.loadDelay = 0.1f;
    t.interstitialClosableAfter = 2;
    t.rewardedLength = 3;
    t.interstitialPacing = 0;
    t.interstitialFirstChance = 1;
    return t;
}

}  // namespace

TEST(AdInput, EscapeAndBDuringTheRewardedVideoCloseTheVideoNotTheOfferUnderIt) {
    struct Case {
        const char* what;
        bool pad;
        double watch;  // seconds of video before Back
        bool continued;
    };
    const Case cases[] = {
        {"Escape once the reward is earned", false, 3.2, true},
        {"B once the reward is earned", true, 3.2, true},
        {"Escape a second into the video", false, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdGame g(Quick());
        g.ToTheOffer();
        g.App().Key(KeyCode::Return);  // "Watch video" has the focus
        g.App().Step(2);
        ASSERT_TRUE(g.ads->RewardedOpen());
        // Keys for the card under the video reach nothing: the arrows, and Pause.
        for (KeyCode k : {KeyCode::Down, KeyCode::Up, KeyCode::Left, KeyCode::P}) {
            g.App().Key(k);
            g.Run(0.05);
        }
        g.Run(c.watch);
        ASSERT_TRUE(g.ads->RewardedOpen());
        EXPECT_TRUE(g.game->Continue()->Showing()) << "the offer waits for the video";
        if (c.pad)
            g.App().Pad(PadButton::B);
        else
            g.App().Key(KeyCode::Escape);
        g.Run(0.1);
        EXPECT_FALSE(g.ads->RewardedOpen()) << "Back closes the video";
        // Otherwise the player closes it with its button.
        if (Engine::SceneObject* close = g.App().World().Find("Close");
            close && g.ads->RewardedOpen())
            g.game->Tap(g.game->ScreenCentreOf(*close));
        g.Run(2);
        EXPECT_FALSE(g.game->Continue()->Showing());
        EXPECT_EQ(g.Playing(), c.continued);
        EXPECT_EQ(g.game->Over()->Showing(), !c.continued);
        EXPECT_EQ(g.App().Problems(), "");
    }
}

TEST(AdInput, TheInterstitialTakesEveryInputAndItsCloseButtonTakesTheRing) {
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "closed with Escape" : "closed with Enter on its button");
        AdGame g(Quick());
        // The video is started and given up: the game-over card, then the interstitial.
        g.ToTheOffer();
        g.App().Key(KeyCode::Return);
        g.App().Step(2);
        g.App().Key(KeyCode::Escape);  // closes the video a moment in: no reward
        ASSERT_TRUE(g.App().RunUntil([&] { return g.ads->InterstitialOpen(); }, 600));
        Engine::Ref<LevelManager> level(LevelManager::Instance());
        // Before its close button is there, no key and no tap gets past it: Escape would start
        // the next game from the game-over card, Enter press "Play again".
        for (KeyCode k : {KeyCode::Escape, KeyCode::Return, KeyCode::Space}) {
            g.App().Key(k);
            g.App().Step(2);
        }
        g.App().Pad(PadButton::B);
        g.App().Step(2);
        auto* restart = g.game->ButtonNamed("overRestart");
        g.game->Tap(g.game->ScreenCentreOf(restart->Owner()));
        EXPECT_TRUE(g.ads->InterstitialOpen());
        EXPECT_TRUE(level) << "the game-over card under the ad took a key or a tap";
        g.App().Key(KeyCode::Down);  // keys again after the tap: the ring comes back
        g.Run(2);
        Engine::SceneObject* ring = g.Ring();
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->ActiveInHierarchy());
        ASSERT_NE(ring->transform().Parent(), nullptr);
        EXPECT_EQ(ring->transform().Parent()->Owner().Name(), "Close") << "the ring on the ad";
        g.App().Key(escape ? KeyCode::Escape : KeyCode::Return);
        g.App().Step(2);
        EXPECT_FALSE(g.ads->InterstitialOpen());
        EXPECT_TRUE(level) << "the key closed the ad and did nothing else";
        EXPECT_TRUE(g.game->Over()->Showing());
        g.App().Step(2);
        ASSERT_NE(g.Ring(), nullptr);
        EXPECT_EQ(g.Ring()->transform().Parent()->Owner().Name(), "overRestart")
            << "the ring back on the card";
    }
}
