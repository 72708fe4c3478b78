// The statistics and settings cards of the play scene, driven through their authored buttons:
// what they show, what their switches store, and the reset behind its confirmation.
#include <gtest/gtest.h>

#include <string>

#include "audio/audio_settings.h"
#include "board/board_logic_controller.h"
#include "engine/core/motion.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board_game_controller.h"
#include "game/game_manager.h"
#include "game/game_settings.h"
#include "game/statistics.h"
#include "game/statistics_keeper.h"
#include "screens/game_over_panel.h"
#include "screens/game_play_panel.h"
#include "screens/game_ui_manager.h"
#include "screens/more_panel.h"
#include "screens/settings_panel.h"
#include "screens/statistics_panel.h"
#include "support/headless_app.h"

using namespace MyGame;
using SlidefallTest::HeadlessApp;

namespace {

// One headless app running the Main scene, with its opening turn finished. Options() is static so
// that the initializer of app can call it before the rest of the object exists.
struct Play {
    HeadlessApp app{Options()};
    static HeadlessApp::Options Options() {
        HeadlessApp::Options o;
        o.scene = "Main";
        return o;
    }
    // The opening turn runs to its end first: its rows are random and may break, which counts.
    Play() {
        app.Step(2);
        auto* logic = app.World().FindObjectOfType<BoardLogicController>();
        // The lambda tests logic first, so a scene without the controller runs out the limit and
        // fails here instead of dereferencing null. EXPECT is used because gtest's fatal ASSERT
        // macros cannot return from a constructor.
        EXPECT_TRUE(app.RunUntil(
            [&] { return logic && app.World().Routines().CountForHost(logic->HostKey()) == 0; },
            1200));
        // What it counted is written now, so that figures a test stores stand as they are.
        if (auto* keeper = app.World().FindObjectOfType<StatisticsKeeper>()) keeper->Commit();
    }
    MyGame::UIManager* Screens() { return app.World().FindObjectOfType<MyGame::UIManager>(); }
    template <class T>
    T* Card() {
        return Screens()->GetPanel<T>();
    }
    // Clicks the authored button on the object called `name` (active ones only, as a finger).
    void Click(const std::string& name) {
        // A fatal failure in here returns from Click alone; the calling test runs on, so its own
        // checks after the click still have to hold by themselves.
        Engine::SceneObject* object = app.World().Find(name);
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Click();
        // Callers check Showing() and labels straight after a click, so the steps a card needs to
        // open or close are run here.
        app.Step(30);
    }
};

// Figures picked so that rounding shows: the last scores 100 and 201 average 150.5, displayed as
// 151, and the play time is 10800 + 300 + 9 = 11109 seconds, displayed as "3 h 05 min" with the 9
// seconds dropped.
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
    // The order counts: the loop below matches entry i with the card's i-th label and value.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Games played", "12"},       {"Rows broken", "345"}, {"Best chain", "4"},
        {"Rainbow chains", "7"},      {"Best score", "980"},  {"Average of last 20", "151"},
        {"Time played", "3 h 05 min"}};
    // Checks the row texts without any card first, so a failure here points to the formatting and
    // not to the way the card is opened or filled.
    EXPECT_EQ(StatisticsPanel::Rows(SomeFigures()), expected);

    struct Route {
        const char* name;
        void (*open)(Play&);
        const char* button;
    };
    const Route routes[] = {
        {"pause card", [](Play& p) { p.Card<GamePlayPanel>()->OnClickMore(); }, "moreStats"},
        {"game-over card", [](Play& p) { p.Card<GameOverPanel>()->Show(false, nullptr); },
         "overStats"},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        // A new app for each route, so the second one does not start with cards the first left
        // open.
        Play p;
        // Saved after the constructor has committed the opening turn and before the card opens.
        // Play time may still grow while the test steps, but from 3:05:09 it takes 51 more seconds
        // to change the shown minute.
        SomeFigures().Save();
        r.open(p);
        p.app.Step(30);
        p.Click(r.button);
        auto* card = p.Card<StatisticsPanel>();
        ASSERT_TRUE(card->Showing());
        // Both sizes are asserted before the loop indexes the vectors, so a card with too few rows
        // fails here and is not read past its end.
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

// Partial units are cut, not rounded: 59.4 gives "59 s" and 3599, a second short of an hour, gives
// "59 min". From one hour on the minutes take two digits, as 36061 gives "10 h 01 min", and a
// negative time counts as zero.
TEST(CardsTest, DurationsReadAsAPlayerWouldSayThem) {
    const std::pair<double, const char*> cases[] = {
        {0, "0 s"},       {59.4, "59 s"},       {60, "1 min"},
        {3599, "59 min"}, {3600, "1 h 00 min"}, {36000 + 61, "10 h 01 min"},
        {-5, "0 s"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(StatisticsPanel::FormatDuration(seconds), text) << seconds;
}

TEST(CardsTest, TheSettingsSwitchesStoreTheirKeysAndShowTheirState) {
    Play p;
    p.Card<GamePlayPanel>()->OnClickMore();
    p.app.Step(30);
    p.Click("moreSettings");
    auto* card = p.Card<SettingsPanel>();
    ASSERT_TRUE(card->Showing());
    // One row per switch: the label text before and after a single click, whether that click
    // leaves it in the on colour, and a check that reads the stored preference itself instead of
    // trusting the card.
    struct Switch {
        const char* button;
        Engine::Text* label;
        Engine::Image* look;
        const char* before;
        const char* after;
        bool onAfter;
        bool (*stored)();
    };
    // The rows rely on the starting states: reduced motion off, normal speed, vibration on.
    // Vibration is therefore the one that a click turns off, and "Fast" counts as the on state of
    // the speed switch.
    const Switch switches[] = {
        {"settingsMotion", card->_txtReducedMotion.Get(), card->_imgReducedMotion.Get(), "Off",
         "On", true, [] { return Engine::Prefs::GetInt("SETTINGS_REDUCED_MOTION") == 1; }},
        {"settingsSpeed", card->_txtAnimationSpeed.Get(), card->_imgAnimationSpeed.Get(), "Normal",
         "Fast", true,
         [] { return Engine::Prefs::GetString("SETTINGS_ANIMATION_SPEED") == "fast"; }},
        {"settingsVibration", card->_txtVibration.Get(), card->_imgVibration.Get(), "On", "Off",
         false, [] { return Engine::Prefs::GetInt("SETTINGS_VIBRATION") == 0; }},
    };
    const auto onColor = *Engine::Color::FromHex(SettingsPanel::OnColor);
    const auto offColor = *Engine::Color::FromHex(SettingsPanel::OffColor);
    for (const Switch& sw : switches) {
        SCOPED_TRACE(sw.button);
        ASSERT_TRUE(sw.label && sw.look);
        EXPECT_EQ(sw.label->GetText(), sw.before);
        p.Click(sw.button);
        EXPECT_TRUE(sw.stored());
        EXPECT_EQ(sw.label->GetText(), sw.after);
        EXPECT_EQ(sw.look->GetColor(), sw.onAfter ? onColor : offColor);
    }
    // Storing the keys is not enough: by now the clicks must also have changed the live motion
    // settings the engine holds.
    EXPECT_TRUE(Engine::Motion::reduced);
    EXPECT_FLOAT_EQ(Engine::Motion::durationScale, 1.0f / 6.0f);

    // Sound and music are the audio library's stored switches: the card and the pause card act
    // on one value.
    using Vantrel::Audio::AudioSettings;
    // Read instead of assumed, because an earlier test in the same process may have left either
    // switch on or off.
    const bool sound = AudioSettings::IsEnable(0), music = AudioSettings::IsEnable(1);
    p.Click("settingsSound");
    p.Click("settingsMusic");
    EXPECT_EQ(AudioSettings::IsEnable(0), !sound);
    EXPECT_EQ(AudioSettings::IsEnable(1), !music);
    // (The switches' values live for the process: put them back for the tests that follow.)
    p.Click("settingsSound");
    p.Click("settingsMusic");
    EXPECT_EQ(AudioSettings::IsEnable(0), sound);
    EXPECT_EQ(AudioSettings::IsEnable(1), music);
    p.Click("settingsBack");
    EXPECT_FALSE(card->Showing());
    EXPECT_TRUE(p.Card<MorePanel>()->Showing());
    EXPECT_TRUE(p.app.Problems().empty()) << p.app.Problems();
}

TEST(CardsTest, ResetStatisticsAsksFirstAndClearsOnlyTheStatistics) {
    Play p;
    SomeFigures().Save();
    // The play screen's best is held apart from the statistics' bestScore. Giving both 980 lets
    // the checks below show that the reset clears one and leaves the other.
    GameManager::BEST_SCORE = 980;
    p.Card<GamePlayPanel>()->OnClickMore();
    p.app.Step(30);
    p.Click("moreSettings");
    p.Click("settingsReset");
    auto* confirm = p.Card<ResetStatisticsPanel>();
    ASSERT_TRUE(confirm->Showing());
    p.Click("resetCancel");
    EXPECT_FALSE(confirm->Showing());
    Statistics kept = Statistics::Load();
    EXPECT_GE(kept.playSeconds, SomeFigures().playSeconds);  // the game in play goes on counting
    // Play time may only have grown, so it is levelled with the saved value and the comparison
    // below then covers the remaining fields exactly.
    kept.playSeconds = SomeFigures().playSeconds;
    EXPECT_EQ(kept, SomeFigures());

    // Works only because cancelling leaves the settings card up under the confirmation, with its
    // reset button still active.
    p.Click("settingsReset");
    p.Click("resetConfirm");
    EXPECT_FALSE(confirm->Showing());
    // A reset does not leave a plain default record: wasReset stays set.
    Statistics zeros;
    zeros.wasReset = true;
    EXPECT_EQ(Statistics::Load(), zeros);
    EXPECT_EQ(GameManager::BEST_SCORE.Get(), 980);
    EXPECT_TRUE(p.Card<SettingsPanel>()->Showing());
    // The card's best is its own from now on, and says so beside the play screen's 980.
    p.Click("settingsBack");
    p.Click("moreStats");
    auto* stats = p.Card<StatisticsPanel>();
    ASSERT_TRUE(stats->Showing());
    // Index 4 is the row labelled "Best score" when there has been no reset.
    EXPECT_EQ(stats->_txtLabels[4]->GetText(), "Best since reset");
    EXPECT_EQ(stats->_txtValues[4]->GetText(), "0");
    EXPECT_TRUE(p.app.Problems().empty()) << p.app.Problems();
}

}  // namespace
