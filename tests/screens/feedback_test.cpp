// What a player sees and hears around a break on the real play scene: the "+N" label of every
// wave, the chain labels, the score counting up to the level manager's score, and the record
// beaten once per game with its pulse, sound and game-over line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/floating_label.h"
#include "board/points_feedback.h"
#include "engine/assets/resources.h"
#include "engine/core/motion.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/world.h"
#include "game/board_feedback.h"
#include "game/game_manager.h"
#include "game/play_fixture.h"
#include "screens/game_over_panel.h"
#include "screens/game_play_panel.h"
#include "screens/game_ui_manager.h"

using GameTest::PlayScene;
using SlidefallTest::HeadlessApp;

namespace {

// Moving the 5 lets row 1 break (16); the 6 then falls into row 0's gap and row 0 breaks (16).
constexpr const char* kTwoWaves = R"(
    5...6...
    22334455
    1111.222
)";

// The 5 slides over the gap at the end of row 1 and falls into it: the row with the rainbow is
// full, and the rainbow takes the 66 below it along (8 + 2 cells).
constexpr const char* kRainbowWave = R"(
    5.......
    112R333.
    5566.144
)";

// Every label made during a run of frames, in the order they appeared: text and place.
struct Labels {
    struct Seen {
        Engine::ObjectId id;
        std::string text;
        Engine::Vector3 at;
        bool points = false;
    };
    std::vector<Seen> seen;

    void Look(Engine::World& world) {
        for (auto* label : world.FindObjectsOfType<FloatingLabel>()) {
            const Engine::ObjectId id = label->Owner().Id();
            const bool known =
                std::any_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.id == id; });
            if (known || !label->Label()) continue;
            seen.push_back({id, label->Label()->GetText(), label->transform().Position(),
                            label->GetComponent<PointsFeedback>() != nullptr});
        }
    }
    std::vector<std::string> Texts(bool points) const {
        std::vector<std::string> out;
        for (const Seen& s : seen)
            if (s.points == points) out.push_back(s.text);
        return out;
    }
};

MyGame::GamePlayPanel* PlayPanel(HeadlessApp& app) {
    auto* screens = app.World().FindObjectOfType<MyGame::UIManager>();
    return screens ? screens->GetGamePlayPanel() : nullptr;
}

int Count(const std::vector<std::string>& v, const std::string& x) {
    return static_cast<int>(std::count(v.begin(), v.end(), x));
}

}  // namespace

TEST(BreakFeedback, EveryWaveGetsItsPointsAtItsCentreAndLaterWavesAChainLabel) {
    HeadlessApp app;
    PlayScene scene(app, kTwoWaves);
    Labels labels;
    scene.Drag({0, 2}, 2);
    ASSERT_TRUE(scene.RunUntilIdle(1200, [&] { labels.Look(app.World()); })) << app.Problems();

    const std::vector<std::string> points = labels.Texts(true);
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(points[0], "+16");
    EXPECT_EQ(points[1], "+16");
    EXPECT_EQ(labels.Texts(false), std::vector<std::string>{BoardFeedback::ChainText(2)});
    EXPECT_EQ(scene.level->Score(), 32);

    // The first wave was row 1, all eight cells: its label starts in the middle of that row.
    const auto& first = labels.seen.front();
    const Engine::Vector3 left = scene.board->CellPosition({0, 1});
    const Engine::Vector3 right = scene.board->CellPosition({7, 1});
    EXPECT_NEAR(first.at.x, (left.x + right.x) / 2, 1e-3);
    EXPECT_NEAR(first.at.y, left.y, 1e-3);
}

TEST(BreakFeedback, ARainbowWaveHasItsOwnLabel) {
    HeadlessApp app;
    PlayScene scene(app, kRainbowWave);
    Labels labels;
    scene.Drag({0, 2}, 7);
    ASSERT_TRUE(scene.RunUntilIdle(1200, [&] { labels.Look(app.World()); })) << app.Problems();
    ASSERT_FALSE(labels.Texts(true).empty());
    EXPECT_EQ(labels.Texts(true)[0], "+20");
    EXPECT_EQ(labels.Texts(false), std::vector<std::string>{BoardFeedback::RainbowText});
}

TEST(ScoreLabel, CountsUpOverAboutAThirdOfASecondAndEndsOnTheScore) {
    HeadlessApp app;
    PlayScene scene(app, kTwoWaves);
    auto* panel = PlayPanel(app);
    ASSERT_NE(panel, nullptr);
    std::vector<int> shown;
    scene.Drag({0, 2}, 2);
    ASSERT_TRUE(scene.RunUntilIdle(1200, [&] {
        const int v = std::stoi(panel->_txtScore->GetText());
        if (shown.empty() || shown.back() != v) shown.push_back(v);
    }));
    app.RunFor(0.5);
    EXPECT_EQ(panel->_txtScore->GetText(), std::to_string(scene.level->Score()));
    // It passed through values in between instead of jumping by whole waves.
    EXPECT_GT(shown.size(), 4u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));

    // One change in isolation: from the first step to the target takes the count time.
    panel->UpdateScoreUI(scene.level->Score() + 30);
    int frames = 0;
    while (panel->ShownScore() != scene.level->Score() + 30 && frames < 100) {
        app.Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 18, 2);  // 0.3 s at 60 frames a second

    Engine::Motion::reduced = true;
    panel->UpdateScoreUI(scene.level->Score());
    EXPECT_EQ(panel->ShownScore(), scene.level->Score());
    Engine::Motion::reduced = false;
}

TEST(NewBest, RaisedOncePerGameWithAPulseASoundAndTheGameOverLine) {
    struct Case {
        int storedBest;
        bool beaten;
    };
    const Case cases[] = {{10, true}, {0, false}, {500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedBest);
        HeadlessApp app;
        Engine::Prefs::SetInt("BEST_SCORE", c.storedBest);
        PlayScene scene(app, kTwoWaves);
        int raised = 0;
        Engine::Subscription s(LevelManager::NewBest,
                               std::function<void(int)>([&](int) { ++raised; }));
        scene.Drag({0, 2}, 2);  // two waves: the record falls at 16 and is passed again at 32
        ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
        app.RunFor(0.6);
        EXPECT_EQ(raised, c.beaten ? 1 : 0);
        EXPECT_EQ(scene.level->BeatTheBest(), c.beaten);
        EXPECT_EQ(PlayPanel(app)->BestPulses(), c.beaten ? 1 : 0);
        EXPECT_EQ(Count(app.SoundClips(), "Audio/new_best"), c.beaten ? 1 : 0);
        EXPECT_EQ(PlayPanel(app)->_bestBox->transform().LocalScale().x, 1.0f);

        auto* screens = app.World().FindObjectOfType<MyGame::UIManager>();
        scene.game->SetIsFilled(true);
        ASSERT_TRUE(app.RunUntil([&] { return screens->GetGameOverPanel()->Showing(); }));
        EXPECT_EQ(screens->GetGameOverPanel()->_newBest->ActiveSelf(), c.beaten);
    }
}

TEST(BreakFeedback, LabelsRiseAndFadeOrOnlyFadeWithReducedMotion) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        HeadlessApp app;
        PlayScene scene(app);
        // The player's setting, as the settings card writes it.
        Engine::Motion::reduced = reduced;
        auto* tmpl = Engine::Resources::LoadTemplate("Templates/PointsFeedback");
        ASSERT_NE(tmpl, nullptr);
        auto* label =
            Engine::Instantiate(tmpl->GetComponent<FloatingLabel>(), Engine::Vector3{1, 2, 0});
        ASSERT_NE(label, nullptr);
        app.RunFor(0.3);
        EXPECT_EQ(label->Label()->GetColor().a, 1.0f) << "readable for the first half";
        app.RunFor(0.7);
        const Engine::Vector3 at = label->transform().Position();
        EXPECT_FLOAT_EQ(at.x, 1);
        if (reduced)
            EXPECT_FLOAT_EQ(at.y, 2);
        else
            EXPECT_GT(at.y, 2.5f);
        EXPECT_EQ(label->Label()->GetColor().a, 0.0f) << "gone by the end of its time";
        Engine::Motion::Reset();
    }
}

namespace {

// Moving the 5 lets row 1 break; the 6 and the 1111 above it fall, the 6 into row 0's gap, and
// row 0 breaks as the second wave while the 5, the 1111 and the 33 stay, up to row 2.
constexpr const char* kChainUnderAStack = R"(
    ....33..
    ....1111
    5...6...
    22334455
    1111.222
)";

// A chain label as it was in each frame of its life: its scale and where it was.
struct ChainLife {
    FloatingLabel* label = nullptr;
    int bornFrame = -1;
    std::vector<float> scales;
    Engine::Vector3 start;
    float characterSize = 0;
    std::vector<Engine::TextMesh*> copies;
};

}  // namespace

// The chain label is the turn's headline: larger than the points, with a dark rim all round, in
// the frame of its wave's break sound, over the row above the shapes that stay (not over them),
// popping past its size and settling; with reduced motion it neither pops nor rises.
TEST(BreakFeedback, TheChainLabelIsTheLargestPopsWithItsBreakSoundAndStaysOffTheShapesLeft) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        HeadlessApp app;
        PlayScene scene(app, kChainUnderAStack);
        Engine::Motion::reduced = reduced;
        ChainLife chain;
        float pointsSize = 0;
        int frame = 0, breakTwoFrame = -1;
        std::size_t soundsSeen = 0;
        scene.Drag({0, 2}, 2);
        ASSERT_TRUE(scene.RunUntilIdle(1200, [&] {
            ++frame;
            const auto clips = app.SoundClips();
            for (; soundsSeen < clips.size(); ++soundsSeen)
                if (clips[soundsSeen] == "Audio/break_2") breakTwoFrame = frame;
            for (auto* label : app.World().FindObjectsOfType<FloatingLabel>()) {
                if (label->GetComponent<PointsFeedback>()) {
                    pointsSize = label->Label()->CharacterSize();
                    continue;
                }
                if (!chain.label) {
                    chain.label = label;
                    chain.bornFrame = frame;
                    chain.start = label->transform().Position();
                    chain.characterSize = label->Label()->CharacterSize();
                    chain.copies = label->Copies();
                }
                if (label == chain.label) chain.scales.push_back(label->transform().LocalScale().y);
            }
        })) << app.Problems();
        ASSERT_NE(chain.label, nullptr);
        EXPECT_EQ(chain.bornFrame, breakTwoFrame) << "with its wave's rising break sound";
        EXPECT_GT(chain.characterSize, 1.25f * pointsSize);
        ASSERT_EQ(chain.copies.size(), 9u) << "a shadow and eight rim copies";
        for (Engine::TextMesh* copy : chain.copies) {
            EXPECT_EQ(copy->GetText(), BoardFeedback::ChainText(2));
            EXPECT_LT(copy->GetColor().r + copy->GetColor().g + copy->GetColor().b, 0.5f);
        }
        // Its lower edge clears the top of the 33 (row 2 when the label came) by a margin.
        const float pitch = scene.Pitch() > 0 ? scene.board->CellPosition({0, 1}).y -
                                                    scene.board->CellPosition({0, 0}).y
                                              : 1;
        const float topOfStack = scene.board->CellPosition({0, 2}).y + scene.board->TileSize() / 2;
        EXPECT_GT(chain.start.y - chain.characterSize / 2, topOfStack + 0.05f * pitch);
        const float midX =
            (scene.board->CellPosition({0, 0}).x + scene.board->CellPosition({7, 0}).x) / 2;
        EXPECT_NEAR(chain.start.x, midX, 1e-3);
        ASSERT_GT(chain.scales.size(), 20u);
        const float largest = *std::max_element(chain.scales.begin(), chain.scales.end());
        if (reduced) {
            EXPECT_EQ(chain.scales.front(), 1.0f);
            EXPECT_EQ(largest, 1.0f);
        } else {
            EXPECT_LT(chain.scales.front(), 0.8f) << "it grows in";
            EXPECT_GT(largest, 1.2f) << "past its size";
        }
        EXPECT_EQ(chain.scales.back(), 1.0f) << "and settles at its size";
        Engine::Motion::Reset();
    }
}
