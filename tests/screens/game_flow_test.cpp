// The whole game on the headless engine with the scripted ads: the play scene's screens, the
// continue offer and its countdown, the rewarded video's outcomes, the game-over screen and
// restarting, and the shared screens made before the first scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "board/board_logic_controller.h"
#include "board/shape.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "engine/ui/button.h"
#include "game/board_game_controller.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "screens/ads_manager.h"
#include "screens/continue_panel.h"
#include "screens/game_over_panel.h"
#include "screens/game_play_panel.h"
#include "screens/game_ui_manager.h"
#include "screens/more_panel.h"
#include "screens/pop_up_panel.h"
#include "screens/shared_ui_manager.h"
#include "screens_fixture.h"
#include "support/headless_app.h"
#include "support/scripted_ads.h"

using namespace MyGame;
using SlidefallTest::HeadlessApp;
using SlidefallTest::ScriptedAds;

namespace {

using ScreensTest::Game;

TEST(GameFlow, ThePlaySceneStartsWithItsScreensAndTheSharedOnes) {
    Game g;
    // The pointer is asserted before it is used, and the app's problem list is printed with the
    // failure so that a scene that did not come up names its cause.
    ASSERT_NE(g.Screens(), nullptr) << g.app->Problems();
    GamePlayPanel* play = g.Screens()->GetGamePlayPanel();
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->Showing());
    EXPECT_EQ(play->_txtScore->GetText(), "0");
    EXPECT_FALSE(g.Continue()->Showing());
    EXPECT_FALSE(g.Over()->Showing());
    EXPECT_NE(SharedUIManager::LoadingPanel(), nullptr);
    EXPECT_NE(SharedUIManager::RatingPopUp(), nullptr);
    EXPECT_NE(SharedUIManager::PopUpPanel(), nullptr);
    EXPECT_NE(SharedUIManager::ConsentPanel(), nullptr);
    EXPECT_EQ(g.app->Problems(), "");
}

// Whether a rewarded video is loaded picks the card: with one the continue offer comes, without
// one the game-over screen comes directly. The other card must stay hidden in both cases.
TEST(GameFlow, AFilledBoardLeadsToTheContinueOfferOrTheGameOverScreen) {
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "video loaded" : "no video");
        Game g(loaded);
        g.FillBoard();
        // The two cards are different panel types, so both branches are cast to their common base
        // to give the conditional a single type.
        auto* expected = loaded ? static_cast<Vantrel::Essentials::UI::Panel*>(g.Continue())
                                : static_cast<Vantrel::Essentials::UI::Panel*>(g.Over());
        auto* other = loaded ? static_cast<Vantrel::Essentials::UI::Panel*>(g.Over())
                             : static_cast<Vantrel::Essentials::UI::Panel*>(g.Continue());
        const int frames = g.FramesUntilShown(expected);
        const float delay = g.Screens()->_gameOverPanelDelay.Value();
        // The delay is turned into frames at 60 a second, so 0.5 s would allow 30 to 32 frames.
        // Two spare frames absorb the truncation and the frame in which the card is raised.
        EXPECT_GE(frames, static_cast<int>(delay * 60));
        EXPECT_LE(frames, static_cast<int>(delay * 60) + 2);
        EXPECT_FALSE(other->Showing());
    }
}

// The waits add up around two moments of the countdown: 0.1 s before and after the close button is
// due, then 0.1 s before and 0.2 s after the time-out.
TEST(GameFlow, ContinueCountdownCloseButtonAndTimeOut) {
    Game g;
    g.FillBoard();
    ContinuePanel* c = g.Continue();
    ASSERT_GT(g.FramesUntilShown(c), 0);
    const float max = c->_timer->MAXTimeOut();
    const float skip = c->_showSkipNormalized.Value();
    Engine::SceneObject& close = c->_closeBtn->Owner();
    EXPECT_FALSE(close.ActiveSelf());
    g.app->RunFor(max * skip - 0.1);
    EXPECT_FALSE(close.ActiveSelf()) << "too early";
    g.app->RunFor(0.2);
    EXPECT_TRUE(close.ActiveSelf()) << "the close button appears after " << max * skip << " s";
    // So far max * skip + 0.1 s have passed; this wait brings the total to max - 0.1 s, just short
    // of the time-out.
    g.app->RunFor(max - max * skip - 0.2);
    EXPECT_FALSE(g.Over()->Showing());
    g.app->RunFor(0.3);
    EXPECT_TRUE(g.Over()->Showing()) << "the countdown ran out";
    g.app->RunFor(1);
    EXPECT_FALSE(c->Showing());
}

TEST(GameFlow, TheVideoPausesTheCountdownAndItsEndDecides) {
    for (bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "watched to the end" : "closed early");
        Game g;
        // The scripted video stays open until CloseRewarded is called, so time can pass while it
        // plays.
        g.ads->closeRewardedAtOnce = false;
        g.FillBoard();
        ContinuePanel* c = g.Continue();
        ASSERT_GT(g.FramesUntilShown(c), 0);
        g.app->RunFor(1);
        c->OnClickContinue();
        EXPECT_EQ(g.ads->Count("Show:Rewarded"), 1);
        // Read after the click, when the countdown has already stopped. The same value ten seconds
        // later shows that the video held it.
        const float left = c->_timer->CurrentTimeOut();
        g.app->RunFor(10);  // longer than the whole countdown
        EXPECT_FLOAT_EQ(c->_timer->CurrentTimeOut(), left);
        EXPECT_FALSE(g.Over()->Showing());
        g.ads->CloseRewarded(finished);
        g.app->RunFor(1);
        EXPECT_FALSE(c->Showing());
        EXPECT_EQ(g.Over()->Showing(), !finished);
        // The comparison checks both directions: a video watched to the end puts the level back
        // into play, one closed early does not.
        EXPECT_EQ(LevelManager::Instance()->CurrentState() == LevelManager::State::Playing,
                  finished);
    }
}

TEST(GameFlow, GameOverShowsTheScoresAsksForOneInterstitialAndRestarts) {
    Game g(false);
    g.FillBoard();
    GameOverPanel* over = g.Over();
    ASSERT_GT(g.FramesUntilShown(over), 0);
    // The interstitial is asked for only when the card's show animation has ended, so the test
    // gives it a second before counting.
    g.app->RunFor(1);
    EXPECT_EQ(g.ads->Count("Show:Interstitial"), 1);
    EXPECT_EQ(over->_txtScore->GetText(), std::to_string(LevelManager::Instance()->Score()));
    // The labels are compared as numbers, because as text "9" would sort after "10".
    EXPECT_GE(std::stoi(over->_txtBest->GetText()), std::stoi(over->_txtScore->GetText()));

    // The reload destroys this panel and leaves the plain pointer dangling. The Ref turns false
    // when its object is gone, which is how the test sees the reload; afterwards the panel is
    // looked up again through g.Over().
    Engine::Ref<GameOverPanel> old(over);
    over->OnClickRestart();
    EXPECT_TRUE(g.app->RunUntil([&] { return !old; }, 60)) << "the scene was reloaded";
    g.app->Step();
    EXPECT_EQ(g.app->World().Scenes().ActiveScene()->Name(), "Main");
    ASSERT_NE(LevelManager::Instance(), nullptr);
    EXPECT_EQ(LevelManager::Instance()->Score(), 0);
    EXPECT_TRUE(g.Screens()->GetGamePlayPanel()->Showing());
    EXPECT_FALSE(g.Over()->Showing());
}

// Scores a few broken shapes the way the turn pipeline reports them.
void Score(Game& g, int shapes) {
    auto* logic = g.app->World().FindObjectOfType<BoardLogicController>();
    // A failed assertion leaves only this helper, not the test that called it, so callers check
    // the score or the record themselves.
    ASSERT_NE(logic, nullptr);
    for (auto* shape : g.app->World().FindObjectsOfType<Shape>()) {
        // The count is tested before it is lowered: with 3, the tests see 3, 2 and 1 and score
        // three shapes, then 0 ends the loop. A board with fewer shapes scores just those.
        if (shapes-- <= 0) break;
        // The event is raised directly, so the score changes without playing a turn or waiting for
        // its animations.
        logic->Broke.Invoke(shape);
    }
}

TEST(GameFlow, TheGameOverScreenHoldsTheRealScoresFromItsFirstFrame) {
    Game g(false);
    Score(g, 3);
    ASSERT_GT(LevelManager::Instance()->Score(), 0);
    GameOverPanel* over = g.Over();
    g.FillBoard();
    ASSERT_GT(g.FramesUntilShown(over), 0);
    // The opening turn may still have scored meanwhile: the label holds the score as it is now.
    const int score = LevelManager::Instance()->Score();
    // Showing() is already true while the card fades in, so the wait above ends in the animation's
    // first frame and the labels are read before the fade is over.
    EXPECT_EQ(over->CurrentShowState(), Vantrel::Essentials::UI::ShowState::ShowAnimation)
        << "the first frame of the fade";
    EXPECT_EQ(over->_txtScore->GetText(), std::to_string(score));
    EXPECT_EQ(over->_txtBest->GetText(), std::to_string(GameManager::BEST_SCORE.Get()));
    EXPECT_EQ(g.ads->Count("Show:Interstitial"), 0)
        << "the interstitial waits for the end of the show";
    g.app->RunFor(1);
    EXPECT_EQ(g.ads->Count("Show:Interstitial"), 1);
}

TEST(GameFlow, AfterARecordTheInterstitialWaitsForTheGameOverCardsMoment) {
    for (bool record : {true, false}) {
        SCOPED_TRACE(record ? "a new best" : "no record");
        Game g(false);
        // A best to beat, in place before the game starts.
        GameManager::BEST_SCORE = record ? 1 : 100000;
        g.app->LoadScene("Main");
        g.app->Step(2);
        Score(g, 2);
        ASSERT_EQ(LevelManager::Instance()->BeatTheBest(), record);
        // Taken after scoring, because beating the best during play makes the same sound. Only
        // clips added from here on can belong to the card.
        const auto soundsBefore = g.app->SoundClips().size();
        GameOverPanel* over = g.Over();
        g.FillBoard();
        ASSERT_TRUE(g.app->RunUntil(
            [&] { return over->CurrentShowState() == Vantrel::Essentials::UI::ShowState::Show; },
            600));
        // One more frame after the animation's end lets the card act on being fully shown.
        g.app->Step();
        if (!record) {
            EXPECT_EQ(g.ads->Count("Show:Interstitial"), 1) << "as soon as the card is up";
            continue;
        }
        const auto sounds = g.app->SoundClips();
        EXPECT_NE(std::find(sounds.begin() + static_cast<std::ptrdiff_t>(soundsBefore),
                            sounds.end(), "Audio/new_best"),
                  sounds.end())
            << "the card greets the record with its sound";
        // The pulse starts and ends at scale 1, so the largest scale seen on the way is kept
        // rather than the last one.
        float peak = 1;
        // At 60 frames a second, 90 frames are 1.5 s. The ad count is checked before each step, so
        // an interstitial that came and went would still be noticed.
        for (int i = 0; i < 90; ++i) {  // a second and a half of the moment
            peak = std::max(peak, over->_bestBox->transform().LocalScale().x);
            EXPECT_EQ(g.ads->Count("Show:Interstitial"), 0) << "an ad over \"New best!\"";
            g.app->Step();
        }
        EXPECT_GT(peak, 1.1f) << "the best row pulses";
        g.app->RunFor(1);
        EXPECT_EQ(g.ads->Count("Show:Interstitial"), 1) << "the moment over, the ad may come";
    }
}

TEST(GameFlow, TheGameOverScreenFollowsTheContinueOfferOnlyOnceItHasGone) {
    using Vantrel::Essentials::UI::ShowState;
    for (const char* how : {"close button", "time-out", "video closed early"}) {
        SCOPED_TRACE(how);
        Game g;
        // The scripted video ends unwatched, so continuing also leads to the game-over screen
        // here.
        g.ads->rewardedFinishes = false;
        g.FillBoard();
        ContinuePanel* c = g.Continue();
        GameOverPanel* over = g.Over();
        ASSERT_GT(g.FramesUntilShown(c), 0);
        // Runs to 0.1 s after the close button appears, when a player could use it. The time-out
        // case clicks nothing and lets the countdown run on in the loop below.
        g.app->RunFor(c->_timer->MAXTimeOut() * c->_showSkipNormalized.Value() + 0.1);
        if (std::string(how) == "close button") c->OnClickClose();
        if (std::string(how) == "video closed early") c->OnClickContinue();
        int frames = 0;
        for (; frames < 600 && over->CurrentShowState() != ShowState::Show; ++frames) {
            // Checked in each frame, since an overlap of the two cards might last only a moment.
            // The bound of 600 frames keeps a card that never comes from hanging the test.
            EXPECT_FALSE(c->Showing() && over->Showing()) << "both cards at frame " << frames;
            if (c->CurrentShowState() == ShowState::HideAnimation) {
                // Taps on the card on its way out change nothing.
                c->OnClickContinue();
                c->OnClickClose();
            }
            g.app->Step();
        }
        EXPECT_EQ(over->CurrentShowState(), ShowState::Show);
        EXPECT_FALSE(c->Showing());
        // The video case shows one rewarded ad by its own click; the later taps on the leaving
        // card must not add a second.
        EXPECT_LE(g.ads->Count("Show:Rewarded"), 1);
        EXPECT_EQ(g.app->Problems(), "");
    }
}

TEST(GameFlow, MoreScreenRestartGoesBehindTheLoadingScreen) {
    Game g;
    GamePlayPanel* play = g.Screens()->GetGamePlayPanel();
    play->OnClickMore();
    auto* more = g.Screens()->GetPanel<MorePanel>();
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->Showing());
    Engine::Ref<MorePanel> old(more);
    more->OnClickRestart();
    // The loading screen is one of the shared screens, so this pointer stays good across the
    // reload, while the pause card needs the Ref above to tell when it is destroyed.
    LoadingPanel* loading = SharedUIManager::LoadingPanel();
    EXPECT_TRUE(loading->Showing());
    ASSERT_TRUE(g.app->RunUntil([&] { return !old; }, 120)) << "the scene reloads once covered";
    ASSERT_TRUE(g.app->RunUntil([&] { return !loading->Showing(); }, 120));
    EXPECT_EQ(g.app->Problems(), "");
}

TEST(GameFlow, TheSplashStartsTheServicesAndThenThePlayScene) {
    auto fake = std::make_unique<ScriptedAds>();
    // Install takes over the ownership, so the plain pointer is kept first to read the call counts
    // later.
    ScriptedAds* ads = fake.get();
    Engine::Ads::Install(std::move(fake));
    // Analytics state is global; without the reset an earlier test could leave it active and the
    // check after the first step would prove nothing.
    Engine::Analytics::Reset();
    {
        HeadlessApp::Options o;
        o.startupObjects = true;
        o.scene = "Splash";
        HeadlessApp app(o);
        app.Step();
        EXPECT_TRUE(Engine::Analytics::IsActive()) << "analytics starts with the splash";
        EXPECT_EQ(ads->Count("Initialize"), 0) << "ads wait for the splash to end";
        // Starts at 1 because one frame has already been stepped above.
        int frames = 1;
        for (; frames < 300 && app.World().Scenes().ActiveScene()->Name() != "Main"; ++frames)
            app.Step();
        ASSERT_EQ(app.World().Scenes().ActiveScene()->Name(), "Main");
        // The splash stays one second (SPLASH_DURATION), then fades out for 0.2 s.
        EXPECT_NEAR(frames, 72, 2);
        EXPECT_EQ(ads->Count("Initialize"), 1);
        EXPECT_EQ(ads->Count("Show:Banner"), 1);
        EXPECT_NE(AdsManager::Instance(), nullptr);
        app.Step(2);
        EXPECT_EQ(app.Problems(), "");
    }
    // The app is gone at the end of the block above, so nothing in it can still call the ads when
    // the scripted ones are removed.
    Engine::Ads::Install(nullptr);
    Engine::Analytics::Reset();
}

TEST(PopUpPanel, ConfirmationAndModelsFillTheButtonSlots) {
    Game g;
    PopUpPanel* pop = SharedUIManager::PopUpPanel();
    ASSERT_EQ(pop->_buttons.size(), 3u);
    // Neither answer is -1: No would store 0 and Yes 1, so an answer that never came can be told
    // from both.
    int answered = -1;
    pop->ShowAsConfirmation("Quit?", "Really?", [&](bool yes) { answered = yes; });
    EXPECT_TRUE(pop->Showing());
    auto labelOf = [](Engine::Button* b) {
        // The search includes inactive children, so a label is found even while its button is
        // hidden.
        return b->Owner().GetComponentInChildren<Engine::Text>(true)->GetText();
    };
    EXPECT_EQ(labelOf(pop->_buttons[0].Get()), "No");
    EXPECT_EQ(labelOf(pop->_buttons[1].Get()), "Yes");
    EXPECT_FALSE(pop->_buttons[2]->Owner().ActiveSelf());
    EXPECT_EQ(pop->_titleTxt->GetText(), "Quit?");
    pop->_buttons[1]->Click();
    EXPECT_EQ(answered, 1);
    // The click answers first and the card then leaves with its animation, so it is still on its
    // way out here.
    EXPECT_EQ(pop->CurrentShowState(), Vantrel::Essentials::UI::ShowState::HideAnimation);

    // A model with an empty button list must hide all the slots, including the two the
    // confirmation had just filled.
    pop->SetMViewModel({"Note", "Nothing to choose", {}});
    for (auto& b : pop->_buttons) EXPECT_FALSE(b->Owner().ActiveSelf());
}

}  // namespace
