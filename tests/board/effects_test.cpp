// The authored break burst, the points label and the tiles' coordinate labels on the headless
// engine at 1/60 s.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <climits>

#include "board/break_effect.h"
#include "board/points_feedback.h"
#include "board_test_rig.h"
#include "engine/render/camera.h"

using BoardTest::BoardRig;
using SlidefallTest::HeadlessApp;

namespace {

// Tests compare the result with GetTexture by pointer, so a match means the very same sprite
// object. The cast gives null when what was loaded is not a sprite.
Engine::Sprite* ParticleSprite(int color) {
    return dynamic_cast<Engine::Sprite*>(Engine::Resources::LoadKind(
        "sprite", fmt::format("Sprites/Particles/particle_c{}", color)));
}

// Each call searches the current world again. Bursts destroy themselves while frames run, so a
// list kept across a Step may hold dangling pointers; ask again instead.
std::vector<BreakEffect*> LiveEffects() {
    return Engine::World::Current().FindObjectsOfType<BreakEffect>();
}

class EffectsTest : public ::testing::Test {
  protected:
    BreakEffect* NewEffect() {
        auto* tmpl = Engine::Resources::LoadTemplate("Templates/BreakEffect");
        return tmpl ? Engine::Instantiate(tmpl->GetComponent<BreakEffect>()) : nullptr;
    }
    HeadlessApp app;
};

TEST_F(EffectsTest, BurstTakesTheParticleSpriteOfTheShapeColour) {
    // Colours 1..7 (six ordinary ones and the rainbow) are in range; 0 and 8 are reported and
    // keep the template's own texture.
    struct Case {
        int color;
        int sprite;  // expected particle_c<sprite>
        // Null demands that no error is logged at all. The number in a message is the colour minus
        // one: 0 is reported as -1 and 8 as 7.
        const char* error;
    };
    const Case cases[] = {{1, 1, nullptr},
                          {4, 4, nullptr},
                          {6, 6, nullptr},
                          {7, 7, nullptr},
                          {0, 0, "Color Out of Range:-1"},
                          {8, 0, "Color Out of Range:7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        // The check for no error looks at the whole log, so a leftover from an earlier case would
        // fail it. Clearing before NewEffect makes errors raised while building the effect count
        // too.
        app.Logs().Clear();
        BreakEffect* effect = NewEffect();
        ASSERT_NE(effect, nullptr);
        ASSERT_NE(effect->Particle(), nullptr);
        effect->SetColor(c.color);
        EXPECT_EQ(effect->Particle()->GetTexture(), ParticleSprite(c.sprite));
        if (c.error)
            EXPECT_TRUE(app.Logs().Contains(Engine::LogLevel::Error, c.error)) << app.Problems();
        else
            EXPECT_TRUE(app.Logs().Messages(Engine::LogLevel::Error).empty()) << app.Problems();
    }
}

TEST_F(EffectsTest, BreakingAShapeBurstsOnEachCellAndTheBurstsRemoveThemselves) {
    BoardRig rig;
    const auto loaded = rig.Load(R"(........
                                    ........
                                    ........
                                    ........
                                    ........
                                    ........
                                    ........
                                    ........
                                    ........
                                    .555....)");
    ASSERT_EQ(loaded.size(), 1u);
    // Break gets rid of the shape, so the raw pointer may not be used afterwards; the Ref can
    // still be asked whether its object lives.
    Engine::Ref<Shape> shape(loaded[0]);
    app.Step();
    shape->Break();  // the shape's own effect: the one the template names
    app.Step();
    EXPECT_FALSE(shape.Alive());

    std::vector<BreakEffect*> effects = LiveEffects();
    ASSERT_EQ(effects.size(), 3u);
    std::vector<float> xs;
    for (BreakEffect* e : effects) {
        EXPECT_EQ(e->Particle()->GetTexture(), ParticleSprite(5));
        EXPECT_GT(e->Particle()->ParticleCount(), 0);
        // The particles start from the cell, not from where the template stands.
        const Engine::Vector3 at = e->transform().Position();
        for (const auto& p : e->Particle()->Particles())
            EXPECT_LT((p.position - Engine::Vector2(at.x, at.y)).Magnitude(), 1.0f);
        xs.push_back(at.x);
    }
    // The order in which the world finds the bursts is not part of the check, so their centres are
    // sorted to line up with columns 1, 2 and 3.
    std::sort(xs.begin(), xs.end());
    // One on the centre of each cell the shape covers (columns 1 to 3 of the bottom row).
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(xs[static_cast<std::size_t>(i)], rig.board->CellPosition({1 + i, 0}).x, 1e-5)
            << i;

    // Gone once the burst has played (its duration), with a few frames of slack.
    const float duration = effects[0]->Particle()->Duration();
    // Frames last 1/60 s, so a duration of 0.5 s would give 30 + 3 = 33 frames. The duration is
    // read first, because the effects are gone by the time RunUntil succeeds.
    const int frames = static_cast<int>(std::ceil(duration * 60)) + 3;
    EXPECT_TRUE(app.RunUntil([] { return LiveEffects().empty(); }, frames))
        << LiveEffects().size() << " bursts left after " << frames << " frames";
}

TEST_F(EffectsTest, BurstsOnTheBottomRowStayInsideTheBoard) {
    BoardRig rig;
    const auto loaded = rig.Load(R"(........
                                    ........
                                    ........
                                    ........
                                    ........
                                    ........
                                    ........
                                    ........
                                    ........
                                    2222....)");
    ASSERT_EQ(loaded.size(), 1u);
    const Engine::Vector3 centre = rig.board->transform().Position();
    // The board's position is its centre, so each edge lies half the active size away from it. The
    // shape covers columns 0 to 3 of the bottom row, which puts its bursts right at the left and
    // bottom edges.
    const Engine::Vector2 half = rig.board->ActiveSizeInWorld() * 0.5f;
    const float bottom = centre.y - half.y, top = centre.y + half.y;
    const float left = centre.x - half.x, right = centre.x + half.x;
    loaded[0]->Break();
    app.Step();
    ASSERT_EQ(LiveEffects().size(), 4u);
    // The same burst off the board: its particles fall well below the board's bottom edge.
    BreakEffect* loose = NewEffect();
    ASSERT_NE(loose, nullptr);
    loose->transform().SetPosition(LiveEffects()[0]->transform().Position());
    // With the clip area cleared and the burst started again, nothing holds these particles to the
    // board, so they serve as the control for the clipped ones.
    loose->Particle()->ClearClipArea();
    loose->Particle()->Play();
    // Starts at the board's edge, so particles that do not fall below it leave the value there and
    // the last check fails: bottom is not less than bottom - 0.5.
    float lowestLoose = bottom;
    for (int frame = 0; frame < 60; ++frame) {
        app.Step();
        for (BreakEffect* e : LiveEffects()) {
            for (const auto& p : e->Particle()->Particles()) {
                if (e == loose) {
                    lowestLoose = std::min(lowestLoose, p.position.y);
                    continue;
                }
                EXPECT_TRUE(p.position.y >= bottom && p.position.y <= top && p.position.x >= left &&
                            p.position.x <= right)
                    << "frame " << frame << ": a particle at " << p.position.x << ", "
                    << p.position.y;
            }
        }
        // A stray particle is likely to fail again on later frames; stopping at the first bad
        // frame keeps the output readable.
        if (HasFailure()) break;
    }
    EXPECT_LT(lowestLoose, bottom - 0.5f) << "the burst would spill without the board's clip";
}

TEST_F(EffectsTest, PointsLabelShowsASignedValueAndGoesAfterThreeSeconds) {
    auto* tmpl = Engine::Resources::LoadTemplate("Templates/PointsFeedback");
    ASSERT_NE(tmpl, nullptr);
    struct Case {
        int value;
        const char* text;
    };
    // The plus sign belongs to values above zero, so 0 reads -0. INT_MIN has no positive
    // counterpart in int, so text built by negating the value first would overflow.
    const Case cases[] = {
        {7, "+7"}, {25, "+25"}, {-10, "-10"}, {0, "-0"}, {INT_MIN, "-2147483648"}};
    for (const Case& c : cases) {
        auto* points = Engine::Instantiate(tmpl->GetComponent<PointsFeedback>());
        ASSERT_NE(points, nullptr);
        ASSERT_NE(points->Label(), nullptr);
        points->SetValue(c.value);
        EXPECT_EQ(points->Value(), c.value);
        EXPECT_EQ(points->Label()->GetText(), c.text);
    }
    auto live = [] { return Engine::World::Current().FindObjectsOfType<PointsFeedback>().size(); };
    app.Step(179);  // just under 3 s
    EXPECT_EQ(live(), std::size(cases));
    // 179 frames are about 2.98 s and 181 about 3.02 s, so the limit of 3 s lies between the two
    // checks.
    app.Step(2);
    EXPECT_EQ(live(), 0u);
}

TEST_F(EffectsTest, CoordinateLabelsFollowTheDebugSwitchAtAFixedScreenOffset) {
    auto* cameraObject = app.World().CreateObject("Camera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(7.6f);
    cameraObject->transform().SetPosition({0, 0.4f, -10});
    ASSERT_EQ(Engine::Camera::main(), camera);
    BoardRig rig;
    app.Step();
    for (const auto& t : rig.board->Tiles()) EXPECT_EQ(t->DebugLabelRenderer(), nullptr);

    // The switch is shared by every tile: put it back even when an assertion stops the test.
    struct Restore {
        ~Restore() { BoardTile::DebugCoordinate = false; }
    } restore;
    BoardTile::DebugCoordinate = true;
    app.Step();
    // The orthographic size is half the view height, so 15.2 world units span the pixel height; a
    // view 1520 pixels high would give 100 pixels per unit.
    const float ppu = static_cast<float>(camera->PixelHeight()) / (2 * 7.6f);
    for (const auto& t : rig.board->Tiles()) {
        Engine::TextMesh* label = t->DebugLabelRenderer();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->Enabled());
        EXPECT_EQ(label->GetText(), fmt::format("{},{}", t->Coordinate().x, t->Coordinate().y));
        EXPECT_EQ(label->GetColor(), Engine::Color(1, 0, 0, 1));
        const Engine::Vector3 tile = camera->WorldToScreenPoint(t->transform().Position());
        const Engine::Vector3 box = camera->WorldToScreenPoint(label->transform().Position());
        EXPECT_NEAR(box.x, tile.x - 20, 0.01f);
        EXPECT_NEAR(box.y, tile.y + 10, 0.01f);  // screen y up: 10 px above
        // Character size times world scale is a height in world units, and ppu turns it into
        // pixels: the label must come to 25 pixels with its parents' scale included. The absolute
        // value lets a flipped y axis pass.
        EXPECT_NEAR(label->CharacterSize() * std::abs(label->transform().LossyScale().y) * ppu, 25,
                    0.01f);
    }
    BoardTile::DebugCoordinate = false;
    app.Step();
    // Switching off hides the labels but keeps their renderers, which is why the pointers, null
    // before the first use, can be followed here.
    for (const auto& t : rig.board->Tiles()) EXPECT_FALSE(t->DebugLabelRenderer()->Enabled());
}

}  // namespace
