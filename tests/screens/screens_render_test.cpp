// The screens as the player sees them: the real game on SDL's offscreen driver at several window
// sizes, read back pixel by pixel. Sliced panels must show no seam (a line one pixel wide across
// them, left by pieces that miss or overlap each other), still or fading.
#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/board_logic_controller.h"
#include "board/shape.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/game_runner.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen_capture.h"
#include "engine/render/sprite.h"
#include "engine/render_test_support.h"
#include "engine/services/ads.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board_game_controller.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "rendered_game.h"
#include "screens/continue_panel.h"
#include "screens/game_over_panel.h"
#include "screens/game_play_panel.h"
#include "screens/game_ui_manager.h"
#include "screens/more_panel.h"
#include "startup/initialize_on_load_objects.h"
#include "support/headless_app.h"
#include "support/scripted_ads.h"

namespace {

using ScreensTest::RenderedGame;
using Vantrel::Essentials::UI::ShowState;

using SlidefallTest::At;
using SlidefallTest::Rgb;

int Diff(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A rectangle of the picture in pixels, top-left origin.
struct Box {
    int x0, y0, x1, y1;  // x1, y1 exclusive
    std::string name;
};

// The sliced images on screen (a sprite with a border), with their pixel boxes.
std::vector<Box> SlicedImages(Engine::World& world, Engine::Vector2Int screen) {
    std::vector<Box> out;
    Engine::Canvas::Walk(world, screen, [&](const Engine::Canvas::Visit& v) {
        auto* image = v.object.GetComponent<Engine::Image>();
        if (!image || !image->Enabled() || !image->GetSprite() ||
            !image->GetSprite()->Border().Any() || v.alpha <= 0)
            return;
        // The rims painted along the sprite's own edges are lines by design: the box keeps
        // clear of them and reaches two pixels past each cut between the pieces.
        const auto r = v.frame.CanvasRect();
        const Engine::SpriteBorder& b = image->GetSprite()->Border();
        auto inset = [&](float border) { return std::max(3.0f, std::floor(border * v.scale) - 2); };
        const int x0 = static_cast<int>(std::ceil(r.min.x * v.scale + inset(b.left)));
        const int x1 =
            static_cast<int>(std::floor((r.min.x + r.size.x) * v.scale - inset(b.right)));
        const int y1 = screen.y - static_cast<int>(std::ceil(r.min.y * v.scale + inset(b.bottom)));
        const int y0 =
            screen.y - static_cast<int>(std::floor((r.min.y + r.size.y) * v.scale - inset(b.top)));
        if (x1 - x0 < 8 || y1 - y0 < 8) return;
        out.push_back({std::max(0, x0), std::max(0, y0), std::min(screen.x, x1),
                       std::min(screen.y, y1), v.object.Name()});
    });
    return out;
}

// A seam is a whole line of the box that stands out from the pixels on both sides of it where
// those two agree (text and icons make such lines only here and there).
std::string SeamIn(const Engine::RenderTexture& img, const Box& b) {
    constexpr int kTolerance = 4;
    auto line = [&](bool vertical, int at) {
        int flat = 0, off = 0;
        const int from = vertical ? b.y0 + 2 : b.x0 + 2, to = vertical ? b.y1 - 2 : b.x1 - 2;
        for (int i = from; i < to; ++i) {
            const Rgb before = vertical ? At(img, at - 1, i) : At(img, i, at - 1);
            const Rgb here = vertical ? At(img, at, i) : At(img, i, at);
            const Rgb after = vertical ? At(img, at + 1, i) : At(img, i, at + 1);
            if (Diff(before, after) > 2) continue;
            ++flat;
            if (Diff(here, before) > kTolerance && Diff(here, after) > kTolerance) ++off;
        }
        return flat >= 8 && off * 2 > flat;
    };
    for (int x = b.x0 + 1; x < b.x1 - 1; ++x)
        if (line(true, x)) return fmt::format("{}: a seam down column {}", b.name, x);
    for (int y = b.y0 + 1; y < b.y1 - 1; ++y)
        if (line(false, y)) return fmt::format("{}: a seam across row {}", b.name, y);
    return "";
}

void Save(const Engine::RenderTexture& img, const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() / name;
    Engine::ScreenCapture::WriteFile(path.string(), Engine::ScreenCapture::EncodePNG(img));
}

// Every sliced image on screen, free of seams; the picture is kept when one is found.
void ExpectNoSeams(RenderedGame& game, Engine::Vector2Int size, const std::string& when,
                   std::size_t atLeast) {
    const Engine::RenderTexture img = game.Capture();
    const auto boxes = SlicedImages(game.World(), size);
    EXPECT_GE(boxes.size(), atLeast) << when;
    for (const Box& b : boxes) {
        const std::string seam = SeamIn(img, b);
        EXPECT_EQ(seam, "") << when;
        if (!seam.empty()) {
            const std::string file = fmt::format("screens_seam_{}x{}.png", size.x, size.y);
            Save(img, file);
            ADD_FAILURE() << "frame saved as " << file;
            return;
        }
    }
}

// The pixel box of a UI object as drawn now (animated scale included), top-left origin.
Box BoxOf(Engine::World& world, Engine::Vector2Int screen, const Engine::SceneObject& target) {
    Box out{0, 0, 0, 0, target.Name()};
    Engine::Canvas::Walk(world, screen, [&](const Engine::Canvas::Visit& v) {
        if (&v.object != &target) return;
        const auto r = v.frame.CanvasRect();
        out.x0 = std::max(0, static_cast<int>(r.min.x * v.scale));
        out.x1 = std::min(screen.x, static_cast<int>((r.min.x + r.size.x) * v.scale));
        out.y0 = std::max(0, screen.y - static_cast<int>((r.min.y + r.size.y) * v.scale));
        out.y1 = std::min(screen.y, screen.y - static_cast<int>(r.min.y * v.scale));
    });
    return out;
}

// How wide the ink of a label is: the columns of its box in which some pixel stands out from
// the start of its row (the box is wider than its centred text).
int InkWidth(const Engine::RenderTexture& img, const Box& b) {
    int first = -1, last = -1;
    for (int x = b.x0; x < b.x1; ++x)
        for (int y = b.y0; y < b.y1; ++y)
            if (Diff(At(img, x, y), At(img, b.x0, y)) > 1) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

const Engine::Vector2Int kSizes[] = {{540, 960}, {600, 900}, {1080, 1920}};

// Steps through a card's fade (in or out) and checks every fourth frame of it.
void ExpectNoSeamsWhileFading(RenderedGame& game, Engine::Vector2Int size,
                              Vantrel::Essentials::UI::ShowHidable& card, ShowState fading) {
    for (int frame = 0; card.CurrentShowState() == fading && frame < 120; ++frame) {
        if (frame % 4 == 2)
            ExpectNoSeams(game, size, fmt::format("{} frame {}", card.Owner().Name(), frame), 2);
        game.Step();
    }
    EXPECT_NE(card.CurrentShowState(), fading) << "the fade did not end";
}

TEST(ScreensRender, NoSeamAcrossTheSlicedPanelsAtAnySizeStillOrFading) {
    for (Engine::Vector2Int size : kSizes) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        RenderedGame game(size, /*rewardedLoaded=*/true);
        ASSERT_TRUE(game.Ok()) << game.Error();
        ASSERT_TRUE(game.LookAwayFromTheBoard());
        game.Step(30);
        ExpectNoSeams(game, size, "the play screen", 1);

        // The pause card in and out.
        auto* pause = game.Screens()->GetPanel<MyGame::MorePanel>();
        ASSERT_NE(pause, nullptr);
        pause->Show(true, nullptr);
        ExpectNoSeamsWhileFading(game, size, *pause, ShowState::ShowAnimation);
        ExpectNoSeams(game, size, "the pause card", 2);
        pause->Hide(true, nullptr);
        ExpectNoSeamsWhileFading(game, size, *pause, ShowState::HideAnimation);

        // The continue offer, given up: out it goes and the game-over card comes.
        game.FillBoard();
        MyGame::ContinuePanel* offer = game.Screens()->GetContinuePanel();
        ASSERT_TRUE(game.StepUntilShowing(offer));
        ExpectNoSeamsWhileFading(game, size, *offer, ShowState::ShowAnimation);
        ExpectNoSeams(game, size, "the continue card", 2);
        offer->OnClickClose();
        ExpectNoSeamsWhileFading(game, size, *offer, ShowState::HideAnimation);
        MyGame::GameOverPanel* over = game.Screens()->GetGameOverPanel();
        ASSERT_TRUE(game.StepUntilShowing(over));
        ExpectNoSeamsWhileFading(game, size, *over, ShowState::ShowAnimation);
        game.Step();
        ExpectNoSeams(game, size, "the game-over card", 3);
        if (const char* dump = std::getenv("SLIDEFALL_SCREENS_DUMP"))
            Save(game.Capture(), fmt::format("{}_over_{}x{}.png", dump, size.x, size.y));
    }
}

// How opaque a UI object is drawn now: the alpha of the canvas groups above it, 0 when it is
// not drawn at all.
float DrawnAlpha(Engine::World& world, Engine::Vector2Int screen, const Engine::SceneObject& o) {
    float alpha = 0;
    Engine::Canvas::Walk(world, screen, [&](const Engine::Canvas::Visit& v) {
        if (&v.object == &o) alpha = v.alpha;
    });
    return alpha;
}

TEST(ScreensRender, NoFrameOfTheChangeFromContinueToGameOverShowsBothCards) {
    const Engine::Vector2Int size{540, 960};
    RenderedGame game(size, /*rewardedLoaded=*/true);
    ASSERT_TRUE(game.Ok()) << game.Error();
    ASSERT_TRUE(game.LookAwayFromTheBoard());
    game.Step(30);
    game.FillBoard();
    MyGame::ContinuePanel* offer = game.Screens()->GetContinuePanel();
    MyGame::GameOverPanel* over = game.Screens()->GetGameOverPanel();
    ASSERT_TRUE(game.StepUntilShowing(offer));
    game.Step(30);
    Engine::Text* offerTitle = nullptr;
    Engine::Text* overTitle = nullptr;
    for (auto* t : game.World().FindObjectsOfType<Engine::Text>(true)) {
        if (t->Owner().Name() == "continueTitle") offerTitle = t;
        if (t->Owner().Name() == "overTitle") overTitle = t;
    }
    ASSERT_TRUE(offerTitle && overTitle);
    const Box offerBox = BoxOf(game.World(), size, offerTitle->Owner());
    offer->OnClickClose();
    int frames = 0, offerSeen = 0, overSeen = 0;
    for (; frames < 120 && over->CurrentShowState() != ShowState::Show; ++frames) {
        game.Step();
        const float a = DrawnAlpha(game.World(), size, offerTitle->Owner());
        const float b = DrawnAlpha(game.World(), size, overTitle->Owner());
        offerSeen += a > 0;
        overSeen += b > 0;
        EXPECT_FALSE(a > 0 && b > 0)
            << "frame " << frames << ": both titles drawn, at alpha " << a << " and " << b;
        // On screen too: once the offer is gone its title leaves no ink behind.
        if (a <= 0 && b <= 0) {
            EXPECT_EQ(InkWidth(game.Capture(), offerBox), 0) << frames;
        }
    }
    EXPECT_GT(offerSeen, 0) << "the offer fades out";
    EXPECT_GT(overSeen, 0) << "the game-over card fades in";
    EXPECT_EQ(over->CurrentShowState(), ShowState::Show);
}

// The mean brightness (r + g + b) of the band of the screen between `top` and `bottom` rows.
double Brightness(const Engine::RenderTexture& img, int top, int bottom) {
    double sum = 0;
    int n = 0;
    for (int y = top; y < bottom; y += 2)
        for (int x = 0; x < img.Width(); x += 2, ++n) {
            const Rgb c = At(img, x, y);
            sum += c.r + c.g + c.b;
        }
    return n ? sum / n : 0;
}

TEST(ScreensRender, TheBoardStaysDimmedFromTheContinueCardToTheGameOverCard) {
    const Engine::Vector2Int size{540, 960};
    RenderedGame game(size, /*rewardedLoaded=*/true);
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Step(120);
    game.FillBoard();
    MyGame::ContinuePanel* offer = game.Screens()->GetContinuePanel();
    MyGame::GameOverPanel* over = game.Screens()->GetGameOverPanel();
    ASSERT_TRUE(game.StepUntilShowing(offer));
    game.Step(40);
    // The band of the screen below both cards, where only the dim changes.
    int top = 0;
    for (auto* rect : game.World().FindObjectsOfType<Engine::RectTransform>(true)) {
        const std::string& name = rect->Owner().Name();
        if (name != "continueCard" && name != "overCard") continue;
        const float canvasHeight = 1920;  // the screens' reference height
        const float bottom = rect->CanvasRect().min.y * static_cast<float>(size.y) / canvasHeight;
        top = std::max(top, size.y - static_cast<int>(bottom));
    }
    ASSERT_LT(top + 30, size.y) << "no board below the cards to look at";
    const double dimmed = Brightness(game.Capture(), top + 10, size.y - 10);
    offer->OnClickClose();
    int frames = 0;
    double brightest = 0;
    for (; frames < 120 && over->CurrentShowState() != ShowState::Show; ++frames) {
        game.Step();
        brightest = std::max(brightest, Brightness(game.Capture(), top + 10, size.y - 10));
    }
    ASSERT_EQ(over->CurrentShowState(), ShowState::Show);
    game.Step(2);
    EXPECT_NEAR(Brightness(game.Capture(), top + 10, size.y - 10), dimmed, 1.0);
    EXPECT_LE(brightest, dimmed + 1.0) << "the board shows through between the two cards";
}

TEST(ScreensRender, TheGameOverCardShowsTheRealScoresInTheFirstFrameOfItsFade) {
    const Engine::Vector2Int size{540, 960};
    RenderedGame game(size);
    ASSERT_TRUE(game.Ok()) << game.Error();
    ASSERT_TRUE(game.LookAwayFromTheBoard());
    game.Step(30);
    // A best of four digits and a score of two, where the labels' placeholder is one "0".
    MyGame::GameManager::BEST_SCORE = 8888;
    auto* logic = game.World().FindObjectOfType<BoardLogicController>();
    ASSERT_NE(logic, nullptr);
    for (Shape* shape : game.World().FindObjectsOfType<Shape>()) logic->Broke.Invoke(shape);
    ASSERT_GE(LevelManager::Instance()->Score(), 10);
    MyGame::GameOverPanel* over = game.Screens()->GetGameOverPanel();
    // Only the two numbers are measured: the caption and the star beside the best go.
    Engine::SceneObject& bestRow = over->_txtBest->Owner().transform().Parent()->Owner();
    for (Engine::Transform* child : bestRow.transform().Children())
        if (&child->Owner() != &over->_txtBest->Owner()) child->Owner().SetActive(false);
    game.FillBoard();
    ASSERT_TRUE(game.StepUntilShowing(over));
    // The first frame in which the card can be seen at all.
    auto* group = over->GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    for (int i = 0; i < 10 && group->Alpha() <= 0; ++i) game.Step();
    ASSERT_EQ(over->CurrentShowState(), ShowState::ShowAnimation);
    ASSERT_LT(group->Alpha(), 0.2f);
    Engine::SceneObject& best = over->_txtBest->Owner();
    Engine::SceneObject& score = over->_txtScore->Owner();
    const Engine::RenderTexture first = game.Capture();
    const int bestFirst = InkWidth(first, BoxOf(game.World(), size, best));
    const int scoreFirst = InkWidth(first, BoxOf(game.World(), size, score));
    for (int i = 0; i < 120 && over->CurrentShowState() != ShowState::Show; ++i) game.Step();
    game.Step();
    const Engine::RenderTexture shown = game.Capture();
    const int bestShown = InkWidth(shown, BoxOf(game.World(), size, best));
    const int scoreShown = InkWidth(shown, BoxOf(game.World(), size, score));
    ASSERT_GT(bestShown, 0);
    ASSERT_GT(scoreShown, 0);
    // The card grows by a tenth while it fades in; a placeholder would be a fraction as wide.
    EXPECT_GT(bestFirst, bestShown * 0.8) << "best " << bestFirst << " px, then " << bestShown;
    EXPECT_GT(scoreFirst, scoreShown * 0.8) << "score " << scoreFirst << " px, then " << scoreShown;
    if (HasFailure()) Save(first, "screens_game_over_first_frame.png");
}

// The rows of a box in which something stands out from the box's own colour at the start of the
// row, first and last; rims within `skip` pixels of the top and bottom are left out.
std::pair<int, int> InkRows(const Engine::RenderTexture& img, const Box& b, int skip) {
    int first = -1, last = -1;
    const Rgb card = At(img, b.x0 + skip, (b.y0 + b.y1) / 2);
    for (int y = b.y0 + skip; y < b.y1 - skip; ++y)
        for (int x = b.x0 + skip; x < b.x1 - skip; ++x)
            if (Diff(At(img, x, y), card) > 12) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

TEST(ScreensRender, ThePauseCardHasEvenMarginsAndTwoSwitchesOfOneStyle) {
    const Engine::Vector2Int size{540, 960};
    RenderedGame game(size);
    ASSERT_TRUE(game.Ok()) << game.Error();
    ASSERT_TRUE(game.LookAwayFromTheBoard());
    game.Step(30);
    game.Screens()->GetGamePlayPanel()->OnClickMore();
    game.Step(40);
    Engine::SceneObject* card = nullptr;
    Engine::Image* music = nullptr;
    Engine::Image* sound = nullptr;
    for (auto* image : game.World().FindObjectsOfType<Engine::Image>()) {
        const std::string& name = image->Owner().Name();
        if (name == "moreCard") card = &image->Owner();
        if (name == "moreMusic") music = image;
        if (name == "moreSound") sound = image;
    }
    ASSERT_TRUE(card && music && sound);
    // Both switches: the same round button, with their state shown on an icon inside it.
    EXPECT_EQ(music->GetSprite(), sound->GetSprite());
    EXPECT_EQ(music->GetColor(), sound->GetColor());
    const Box m = BoxOf(game.World(), size, music->Owner()),
              so = BoxOf(game.World(), size, sound->Owner());
    EXPECT_EQ(m.x1 - m.x0, so.x1 - so.x0);
    EXPECT_EQ(m.y1 - m.y0, so.y1 - so.y0);
    for (Engine::Image* sw : {music, sound}) {
        auto* button = sw->Owner().GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->TargetGraphic(), sw)
            << sw->Owner().Name() << ": the icon shows the state";
    }

    const Engine::RenderTexture img = game.Capture();
    const Box b = BoxOf(game.World(), size, *card);
    const auto [first, last] = InkRows(img, b, 8);
    ASSERT_GE(first, 0);
    const int top = first - b.y0, bottom = b.y1 - 1 - last;
    EXPECT_NEAR(top, bottom, 12) << "margins: " << top << " px above the title, " << bottom
                                 << " px below the last button";
    if (HasFailure()) Save(img, "screens_pause_card.png");
}

// The code, tables and fonts the game's frames use come back from their files after the release:
// the same game draws the same continue card with its pages let go as without.
TEST(ScreensRender, TheGameDrawsTheSameAfterLettingGoOfItsMappedPages) {
    const Engine::Vector2Int size{540, 960};
    std::vector<Engine::RenderTexture> pictures;
    for (const double after : {0.0, 0.25}) {
        SCOPED_TRACE(after);
        RenderedGame game(size, /*rewardedLoaded=*/true, {0, 0}, after);
        ASSERT_TRUE(game.Ok()) << game.Error();
        game.Step(30);
        EXPECT_EQ(game.PageReleases(), after > 0 ? 1 : 0);
        game.FillBoard();
        ASSERT_TRUE(game.StepUntilShowing(game.Screens()->GetContinuePanel()));
        game.Step(30);
        pictures.push_back(game.Capture());
    }
    ASSERT_EQ(pictures[0].Width(), pictures[1].Width());
    ASSERT_EQ(pictures[0].Height(), pictures[1].Height());
    EXPECT_TRUE(pictures[0].Pixels() == pictures[1].Pixels());
    if (HasFailure()) Save(pictures[1], "screens_after_page_release.png");
}

}  // namespace
