// The board's big moments as the player sees them, read back pixel by pixel from the real game
// on the software renderer. SLIDEFALL_PICTURES=DIR also writes each picture into DIR.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "board/board_next_shape_viewer.h"
#include "board/board_text.h"
#include "board/floating_label.h"
#include "board/next_shape_viewer_tile.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/screen_capture.h"
#include "game/board_feedback.h"
#include "game/first_game_hint.h"
#include "windowed_game.h"

namespace {

using Engine::Vector2;
using ScreensTest::WindowedGame;

struct Rgb {
    int r, g, b;
    int Luma() const { return (299 * r + 587 * g + 114 * b) / 1000; }
};

Rgb At(const Engine::RenderTexture& img, int x, int y) {
    const std::uint32_t p = img.PixelRGBA(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255),
            static_cast<int>((p >> 8) & 255)};
}

// A box of the picture in pixels, top-left origin, x1 and y1 exclusive.
struct Box {
    int x0, y0, x1, y1;
};

// The pixels of cells `from`..`to` of one row, inset by `inset` pixels.
Box CellsBox(WindowedGame& game, Engine::Vector2Int from, Engine::Vector2Int to, int inset) {
    const Vector2 a = game.CellPoint(from, {-0.45f, -0.45f});
    const Vector2 b = game.CellPoint(to, {0.45f, 0.45f});
    const int h = game.Platform().ScreenSize().y;
    return {static_cast<int>(a.x) + inset, h - static_cast<int>(b.y) + inset,
            static_cast<int>(b.x) - inset, h - static_cast<int>(a.y) - inset};
}

template <typename F>
int Count(const Engine::RenderTexture& img, Box box, F pick) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) n += pick(At(img, x, y)) ? 1 : 0;
    return n;
}

void KeepPicture(const Engine::RenderTexture& img, const std::string& name) {
    const char* dir = std::getenv("SLIDEFALL_PICTURES");
    if (!dir || !*dir) return;
    const std::string path = fmt::format("{}/{}", dir, name);
    Engine::ScreenCapture::WriteFile(path, Engine::ScreenCapture::EncodePNG(img));
}

bool Amber(Rgb c) {
    return c.r > 200 && c.g > 120 && c.g < 215 && c.b < 90;
}

// The chain label in its own amber over an amber block: the dark rim keeps its letters apart
// from the block (an edge of near-black pixels that the half-clear shadow alone never makes).
TEST(BoardLook, TheChainLabelReadsOverABlockOfItsOwnColour) {
    WindowedGame game({540, 960}, R"(
        ..2222..
        ........
        ........
    )");
    ASSERT_TRUE(game.Ok()) << game.Error();
    // Not the first game: no hint over the board.
    if (auto* hint = game.Find<FirstGameHint>()) hint->SetEnabled(false);
    game.Step(2);
    auto* tmpl = Engine::Resources::LoadTemplate("Templates/ChainFeedback");
    ASSERT_NE(tmpl, nullptr);
    Board& board = *game.Logic()->GetBoard();
    const Engine::Vector3 left = board.CellPosition({2, 2}), right = board.CellPosition({5, 2});
    // Half a row low: it rises onto the block's middle by the time it is looked at.
    auto* label = Engine::Instantiate(
        tmpl->GetComponent<FloatingLabel>(),
        Engine::Vector3{(left.x + right.x) / 2, left.y - 0.5f * board.TileSize(), 0});
    ASSERT_NE(label, nullptr);
    label->SetText(BoardFeedback::ChainText(2));
    // Past its pop, before its fade.
    game.Step(static_cast<int>(FloatingLabel::PopTime * 60) + 2);
    ASSERT_EQ(label->Label()->GetColor().a, 1.0f);
    const Engine::RenderTexture img = game.Capture();
    KeepPicture(img, "chain_label_over_amber.png");
    const Box block = CellsBox(game, {2, 2}, {5, 2}, 4);
    const int amber = Count(img, block, Amber);
    const int rim = Count(img, block, [](Rgb c) { return c.Luma() < 40; });
    const int area = (block.x1 - block.x0) * (block.y1 - block.y0);
    EXPECT_GT(amber, area / 4) << "the block still shows";
    EXPECT_GT(rim, area / 20) << "the letters' dark edge";
}

int MostApart(const Engine::RenderTexture& a, const Engine::RenderTexture& b, Box box) {
    int most = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Rgb p = At(a, x, y), q = At(b, x, y);
            most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return most;
}

// A new row rises into the board from under its bottom edge: under the edge (where the next-row
// preview and its caption are, hidden here) nothing of it shows in any frame of the rise, while
// inside the board it does.
TEST(BoardLook, ARisingRowShowsOnlyInsideTheBoard) {
    WindowedGame game({540, 960}, "1.......");
    ASSERT_TRUE(game.Ok()) << game.Error();
    if (auto* hint = game.Find<FirstGameHint>()) hint->SetEnabled(false);
    game.Find<BoardNextShapeViewer>()->Owner().SetActive(false);
    ASSERT_TRUE(game.StepUntil([&] { return game.BoardTakesInput(); }));
    const Engine::RenderTexture before = game.Capture();
    // The row of cells under the board, and the board's own bottom row.
    Box under = CellsBox(game, {0, -1}, {7, -1}, 0);
    under.y0 += 2;  // the pixel rows at the edge itself blend
    const Box bottom = CellsBox(game, {0, 0}, {7, 0}, 0);
    game.Finger(SDL_FINGERDOWN, 1, game.CellPoint({0, 0}));
    game.Step();
    game.Finger(SDL_FINGERMOTION, 1, game.CellPoint({1, 0}));
    game.Step();
    game.Finger(SDL_FINGERUP, 1, game.CellPoint({1, 0}));
    int frames = 0, shownInside = 0, worstUnder = 0;
    Engine::RenderTexture last = before;
    for (; frames < 240 && (frames < 3 || !game.BoardTakesInput()); ++frames) {
        game.Step();
        last = game.Capture();
        worstUnder = std::max(worstUnder, MostApart(before, last, under));
        if (MostApart(before, last, bottom) > 60) ++shownInside;
    }
    EXPECT_LE(worstUnder, 6) << "the rising row showed under the board";
    EXPECT_GT(shownInside, 5) << "the rising row never showed in the board";
}

int Apart(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Each coming shape shows in its colour under the board where it will rise, and the rainbow's
// marker glows past its bar in more than one colour.
TEST(BoardLook, TheNextRowPreviewShowsEachComingShapeInItsColour) {
    WindowedGame game({540, 960}, "1.......");
    ASSERT_TRUE(game.Ok()) << game.Error();
    if (auto* hint = game.Find<FirstGameHint>()) hint->SetEnabled(false);
    BoardLogicController* logic = game.Logic();
    auto rows = std::make_unique<ShapeRowProvider>(logic->GetBoard()->Columns());
    rows->Script({BoardText::ParseRow("3333.666"), BoardText::ParseRow("22.RR.55")});
    logic->SetRowProvider(std::move(rows));
    logic->RowProvider().Next();
    game.Step(3);
    auto* preview = game.Find<BoardNextShapeViewer>();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->Tiles().size(), 3u);
    const Engine::RenderTexture img = game.Capture();
    KeepPicture(img, "next_row_preview.png");
    const int h = game.Platform().ScreenSize().y;
    const Engine::Camera* camera = Engine::Camera::main();
    const Rgb background = At(img, 2, h - 2);
    const Rgb amber{255, 180, 0}, violet{155, 93, 229};
    for (const auto& tile : preview->Tiles()) {
        SCOPED_TRACE(testing::Message() << "column " << tile->CoordinateX());
        const Engine::Vector3 at = camera->WorldToScreenPoint(tile->transform().Position());
        const float pitch = game.CellPoint({1, 0}).x - game.CellPoint({0, 0}).x;
        const int x = static_cast<int>(at.x), y = h - static_cast<int>(at.y);
        const Rgb middle = At(img, x, y);
        if (tile->Color() == 2) {
            EXPECT_LT(Apart(middle, amber), 60);
        }
        if (tile->Color() == 5) {
            EXPECT_LT(Apart(middle, violet), 60);
        }
        if (tile->Color() != 7) continue;
        // Its two ends differ in colour; just above and below the bar the glow lifts the
        // background.
        const int reach = static_cast<int>(pitch * 0.8f);
        EXPECT_GT(Apart(At(img, x - reach, y), At(img, x + reach, y)), 60);
        const int bar = static_cast<int>(pitch * 0.16f);
        EXPECT_GT(Apart(At(img, x, y - bar - 2), background), 25);
        EXPECT_GT(Apart(At(img, x, y + bar + 2), background), 25);
    }
}

}  // namespace
