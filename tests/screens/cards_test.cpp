// The statistics and settings cards of the play scene, driven through their authored buttons:
// what they show, what their switches store, and the reset behind its confirmation.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/board_game_controller.h"
#include "game/statistics.h"
#include "screens/game_over_panel.h"
#include "screens/game_play_panel.h"
#include "screens/game_ui_manager.h"
#include "screens/more_panel.h"
#include "screens/statistics_panel.h"
#include "support/headless_app.h"

using namespace MyGame;
using SlidefallTest::HeadlessApp;

namespace {

struct Play {
    HeadlessApp app{Options()};
    static HeadlessApp::Options Options() {
        HeadlessApp::Options o;
        o.scene = "Main";
        return o;
    }
    Play() { app.Step(2); }
    MyGame::UIManager* Screens() { return app.World().FindObjectOfType<MyGame::UIManager>(); }
    template <class T>
    T* Card() {
        return Screens()->GetPanel<T>();
    }
    // Clicks the authored button on the object called `name` (active ones only, as a finger).
    void Click(const std::string& name) {
        Engine::SceneObject* object = app.World().Find(name);
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Click();
        app.Step(30);
    }
    std::string TextOf(const std::string& name) {
        Engine::SceneObject* object = app.World().Find(name);
        auto* text = object ? object->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : "(none)";
    }
};

Statistics SomeFigures() {
    Statistics s;
    s.gamesPlayed = 12;
    s.rowsBroken = 345;
    s.bestChain = 4;
    s.rainbowChains = 7;
    s.bestScore = 980;
    s.lastScores = {100, 201};
    s.playSeconds = 3 * 3600 + 5 * 60 + 9;
    return s;
}

TEST(CardsTest, TheStatisticsCardShowsTheStoredFiguresFromThePauseAndGameOverCards) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Games played", "12"},   {"Rows broken", "345"},      {"Best chain", "4"},
        {"Rainbow chains", "7"},  {"Best score", "980"},       {"Average of last 20", "151"},
        {"Time played", "3 h 05 min"}};
    EXPECT_EQ(StatisticsPanel::Rows(SomeFigures()), expected);

    struct Route {
        const char* name;
        void (*open)(Play&);
        const char* button;
    };
    const Route routes[] = {
        {"pause card", [](Play& p) { p.Card<GamePlayPanel>()->OnClickMore(); }, "moreStats"},
        {"game-over card",
         [](Play& p) {
             p.Card<GameOverPanel>()->Show(false, nullptr);
         },
         "overStats"},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        Play p;
        SomeFigures().Save();
        r.open(p);
        p.app.Step(30);
        p.Click(r.button);
        auto* card = p.Card<StatisticsPanel>();
        ASSERT_TRUE(card->Showing());
        ASSERT_EQ(card->_txtValues.size(), expected.size());
        ASSERT_EQ(card->_txtLabels.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(card->_txtLabels[i]->GetText(), expected[i].first);
            EXPECT_EQ(card->_txtValues[i]->GetText(), expected[i].second);
        }
        p.Click("statsBack");
        EXPECT_FALSE(card->Showing());
        EXPECT_TRUE(p.app.Problems().empty()) << p.app.Problems();
    }
}

TEST(CardsTest, DurationsReadAsAPlayerWouldSayThem) {
    const std::pair<double, const char*> cases[] = {
        {0, "0 s"}, {59.4, "59 s"}, {60, "1 min"}, {3599, "59 min"}, {3600, "1 h 00 min"},
        {36000 + 61, "10 h 01 min"}, {-5, "0 s"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(StatisticsPanel::FormatDuration(seconds), text) << seconds;
}

}  // namespace
