// Keys on every card of the scene files: each card has exactly one back button and Escape (a
// phone's Back key, a pad's B) pressed through the platform takes the card off the screen; the
// arrows move to the nearest button that way and reach every button. The cards are found in the
// running game, not listed here, so a new card cannot forget its way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "game/level_manager.h"
#include "game/nav_input.h"
#include "screens/card_navigator.h"
#include "screens/continue_panel.h"
#include "screens/game_over_panel.h"
#include "screens/game_play_panel.h"
#include "screens/loading_panel.h"
#include "screens/more_panel.h"
#include "screens/nav_button.h"
#include "screens/pop_up_panel.h"
#include "screens/settings_panel.h"
#include "screens/statistics_panel.h"
#include "screens_fixture.h"

using Engine::KeyCode;
using Vantrel::Essentials::UI::Panel;
using Vantrel::Essentials::UI::ShowState;

namespace {

// The cards a player can stand on: every panel but the play screen (no card) and the loading
// screen (a pause between scenes, with nothing to press).
std::vector<Panel*> Cards(SlidefallTest::HeadlessApp& app) {
    std::vector<Panel*> out;
    for (Panel* p : app.World().FindObjectsOfType<Panel>(true))
        if (!dynamic_cast<MyGame::GamePlayPanel*>(p) && !dynamic_cast<MyGame::LoadingPanel*>(p))
            out.push_back(p);
    return out;
}

int BackButtons(const Panel& card) {
    int n = 0;
    for (auto* role : card.Owner().GetComponentsInChildren<MyGame::NavButton>(true))
        n += role->IsBack();
    return n;
}

}  // namespace

TEST(CardBack, EveryCardHasOneBackButtonAndEscapeLeavesIt) {
    ScreensTest::Game game;
    auto& app = *game.app;
    NavInput::Reset();
    const std::vector<Panel*> cards = Cards(app);
    // The pause, continue, game-over, statistics, settings and reset cards, the pop-up, the
    // rating prompt and the consent card.
    ASSERT_GE(cards.size(), 9u);
    std::vector<std::string> names;
    for (Panel* card : cards) {
        names.push_back(card->Owner().Name());
        EXPECT_EQ(BackButtons(*card), 1) << card->Owner().Name();
    }
    // The game-over card's way out is the next game, which replaces the scene: it goes last.
    Panel* over = game.Over();
    for (Panel* card : cards) {
        if (card == over) continue;
        SCOPED_TRACE(card->Owner().Name());
        if (auto* popUp = dynamic_cast<MyGame::PopUpPanel*>(card))
            popUp->ShowAsConfirmation("Sure?", "", nullptr);
        else
            card->Show(true, nullptr);
        ASSERT_TRUE(app.RunUntil([&] { return card->CurrentShowState() == ShowState::Show; }, 120));
        // The continue offer's way back comes part of the way into its countdown.
        if (auto* offer = dynamic_cast<MyGame::ContinuePanel*>(card)) {
            ASSERT_TRUE(
                app.RunUntil([&] { return offer->_closeBtn->Owner().ActiveInHierarchy(); }, 600));
        }
        app.Key(KeyCode::Escape);
        EXPECT_TRUE(app.RunUntil([&] { return !card->Showing(); }, 120)) << "Escape left it up";
        // Declining the offer brings the game-over card: it goes again, as a player would have it.
        if (over->Showing()) {
            over->Hide(false, nullptr);
            app.Step();
        }
    }
    Engine::Ref<LevelManager> first(LevelManager::Instance());
    over->Show(true, nullptr);
    ASSERT_TRUE(app.RunUntil([&] { return over->CurrentShowState() == ShowState::Show; }, 120));
    app.Key(KeyCode::Escape);
    EXPECT_TRUE(app.RunUntil([&] { return !first && LevelManager::Instance(); }, 240))
        << "Escape on the game-over card starts the next game";
}

TEST(CardFocus, TheResetConfirmationOpensOnCancel) {
    ScreensTest::Game game;
    auto& app = *game.app;
    NavInput::Reset();
    auto* reset = game.Screens()->GetPanel<MyGame::ResetStatisticsPanel>();
    ASSERT_NE(reset, nullptr);
    reset->Show(true, nullptr);
    ASSERT_TRUE(app.RunUntil([&] { return reset->CurrentShowState() == ShowState::Show; }, 120));
    auto* navigator = app.World().FindObjectOfType<MyGame::CardNavigator>();
    ASSERT_NE(navigator->Focused(), nullptr);
    EXPECT_EQ(navigator->Focused()->Owner().Name(), "resetCancel");
}

TEST(CardFocus, ArrowsMoveToTheNearestButtonThatWayOnThePauseCard) {
    ScreensTest::Game game;
    auto& app = *game.app;
    NavInput::Reset();
    auto* navigator = app.World().FindObjectOfType<MyGame::CardNavigator>();
    app.Key(KeyCode::Escape);
    auto* pause = game.Screens()->GetPanel<MyGame::MorePanel>();
    ASSERT_TRUE(app.RunUntil([&] { return pause->CurrentShowState() == ShowState::Show; }, 120));
    ASSERT_EQ(navigator->Focused()->Owner().Name(), "moreResume");
    struct Step {
        KeyCode key;
        const char* focused;
    };
    // The two switches side by side under the corner buttons, "how to play" under the
    // statistics button, the three wide buttons in a column below.
    const Step steps[] = {
        {KeyCode::Up, "moreMusic"},     {KeyCode::Right, "moreSound"},
        {KeyCode::Up, "moreSettings"},  {KeyCode::Left, "moreStats"},
        {KeyCode::Down, "moreHowTo"},   {KeyCode::Right, "moreMusic"},
        {KeyCode::Down, "moreResume"},  {KeyCode::Left, "moreResume"},
        {KeyCode::Down, "moreRestart"}, {KeyCode::Down, "moreRate"},
        {KeyCode::Down, "moreRate"},
    };
    for (const Step& s : steps) {
        app.Key(s.key);
        app.Step(2);
        EXPECT_EQ(navigator->Focused()->Owner().Name(), s.focused);
    }
}

TEST(CardFocus, LeavingACardReturnsTheFocusToTheButtonThatOpenedIt) {
    ScreensTest::Game game;
    auto& app = *game.app;
    NavInput::Reset();
    auto* navigator = app.World().FindObjectOfType<MyGame::CardNavigator>();
    auto focused = [&] {
        return navigator->Focused() ? navigator->Focused()->Owner().Name() : std::string("none");
    };
    auto press = [&](KeyCode key) {
        app.Key(key);
        app.Step(2);
    };
    auto waitUp = [&](Panel* card) {
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(app.RunUntil([&] { return card->CurrentShowState() == ShowState::Show; }, 120));
    };
    auto waitDown = [&](Panel* card) {
        ASSERT_TRUE(app.RunUntil([&] { return !card->Showing(); }, 120));
        app.Step(2);
    };
    auto* pause = game.Screens()->GetPanel<MyGame::MorePanel>();
    auto* settings = game.Screens()->GetPanel<MyGame::SettingsPanel>();
    auto* reset = game.Screens()->GetPanel<MyGame::ResetStatisticsPanel>();
    auto* stats = game.Screens()->GetPanel<MyGame::StatisticsPanel>();
    app.Key(KeyCode::Escape);
    waitUp(pause);
    for (KeyCode k : {KeyCode::Up, KeyCode::Right, KeyCode::Up}) press(k);
    ASSERT_EQ(focused(), "moreSettings");
    press(KeyCode::Return);
    waitUp(settings);
    for (int i = 0; i < 8 && focused() != "settingsReset"; ++i) press(KeyCode::Down);
    ASSERT_EQ(focused(), "settingsReset");
    press(KeyCode::Return);
    waitUp(reset);
    EXPECT_EQ(focused(), "resetCancel");

    // Escape from the confirmation, then from the settings card: each card below has the
    // focus on the button that opened the one above.
    press(KeyCode::Escape);
    waitDown(reset);
    EXPECT_EQ(focused(), "settingsReset");
    press(KeyCode::Escape);
    waitDown(settings);
    EXPECT_EQ(focused(), "moreSettings");

    // The statistics card, opened and left the same way.
    press(KeyCode::Left);
    ASSERT_EQ(focused(), "moreStats");
    press(KeyCode::Return);
    waitUp(stats);
    press(KeyCode::Escape);
    waitDown(stats);
    EXPECT_EQ(focused(), "moreStats");

    // Opened by a tap, left by Escape: the focus is on the tapped button.
    game.Tap(game.ScreenCentreOf(game.ButtonNamed("moreSettings")->Owner()));
    waitUp(settings);
    press(KeyCode::Escape);
    waitDown(settings);
    EXPECT_EQ(focused(), "moreSettings");

    // A card that comes up afresh takes its default again, not the focus it was left with.
    press(KeyCode::Escape);
    waitDown(pause);
    app.Key(KeyCode::Escape);
    waitUp(pause);
    EXPECT_EQ(focused(), "moreResume");
}

TEST(CardFocus, ArrowsReachEveryButtonOfEveryCard) {
    ScreensTest::Game game;
    auto& app = *game.app;
    for (Panel* card : Cards(app)) {
        SCOPED_TRACE(card->Owner().Name());
        if (auto* popUp = dynamic_cast<MyGame::PopUpPanel*>(card))
            popUp->ShowAsConfirmation("Sure?", "", nullptr);
        else
            card->Show(false, nullptr);
        if (auto* offer = dynamic_cast<MyGame::ContinuePanel*>(card)) offer->ShowClose();
        app.Step();
        const auto buttons = MyGame::CardNavigator::Buttons(*card);
        ASSERT_FALSE(buttons.empty());
        std::vector<Engine::Button*> reached{buttons.front()};
        for (std::size_t i = 0; i < reached.size(); ++i)
            for (auto a : {NavInput::Action::Up, NavInput::Action::Down, NavInput::Action::Left,
                           NavInput::Action::Right})
                if (auto* next = MyGame::CardNavigator::Neighbour(buttons, *reached[i], a);
                    next && std::find(reached.begin(), reached.end(), next) == reached.end())
                    reached.push_back(next);
        for (auto* b : buttons)
            EXPECT_NE(std::find(reached.begin(), reached.end(), b), reached.end())
                << b->Owner().Name() << " cannot be reached with the arrows";
        card->Hide(false, nullptr);
        app.Step();
    }
}
