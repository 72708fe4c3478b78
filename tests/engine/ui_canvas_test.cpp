// The UI canvas: rectangle layout, canvas scaling, image fill and 9-slice quads, rich-text parsing,
// and buttons clicked through the scripted pointer (press and release both on the button).
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_actions.h"
#include "support/headless_app.h"

namespace {

using namespace Engine;
using SlidefallTest::HeadlessApp;

// Builds a small UI scene in a headless app and checks what layout, drawing, text parsing and
// clicking make of it. Each layout, image and button test starts from a world holding one canvas
// object and hangs rectangles under it. Layout tests read the computed rectangles back, and image
// tests draw the canvas into a draw list and inspect its quads. Button tests queue pointer events,
// step frames so that the input is handled, and then compare click counts and the button's state.
// Rich-text parsing needs no scene and is called directly.
struct UiScene {
    HeadlessApp app;
    SceneObject* canvas;
    UiScene() {
        canvas = app.World().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A child with a rectangle (and an image, so it draws and catches touches).
    RectTransform* Add(const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                       Vector2 pos, Vector2 size, Transform* parent = nullptr, bool image = true) {
        // With no parent given the object hangs directly under the canvas. Siblings draw in the
        // order they are added, so a later one lies above an earlier one.
        SceneObject* o = app.World().CreateObject(name, parent ? parent : &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        // Image is optional for a bare rectangle, but a test that draws the object or looks its
        // Image up needs it.
        if (image) o->AddComponent<Image>();
        return rt;
    }
};

TEST(UiLayout, RectanglesFollowAnchorsPivotPositionAndSize) {
    UiScene s;  // 1080 x 1920 screen: one canvas unit per pixel
    // Rectangles are in canvas units with the origin at the bottom left and y upwards. The size is
    // the span between the anchors plus the size delta: full stretch gives 1080 - 80 = 1000 by
    // 1920 - 80 = 1840. The pivot says which point of the box lands on the anchor plus the
    // position: the top-right box has its corner at (1080 - 10, 1920 - 20) = (1070, 1900), so its
    // minimum is (970, 1850).
    struct Case {
        const char* what;
        Vector2 amin, amax, pivot, pos, size;
        UIRect expected;
    } cases[] = {
        {"centred box",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {{490, 935}, {100, 50}}},
        {"bottom-left corner, pivot at its corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {{10, 20}, {100, 50}}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {{970, 1850}, {100, 50}}},
        {"full stretch with 40 margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-80, -80},
         {{40, 40}, {1000, 1840}}},
        {"bottom strip stretched in x",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 0},
         {0, 150},
         {{0, 0}, {1080, 150}}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = s.Add(c.what, c.amin, c.amax, c.pivot, c.pos, c.size);
        const UIRect r = rt->CanvasRect();
        EXPECT_EQ(r.min, c.expected.min) << c.what;
        EXPECT_EQ(r.size, c.expected.size) << c.what;
    }
}

TEST(UiLayout, ChildrenLayOutInsideTheirParentAndInheritItsScale) {
    UiScene s;
    // The panel is centred at (540 + 100, 960), so it spans (440, 860) to (840, 1060). The child
    // hangs by its own top-right corner from the panel's, which puts its minimum at (840 - 50,
    // 1060 - 50) = (790, 1010).
    RectTransform* panel =
        s.Add("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 200});
    RectTransform* child =
        s.Add("Child", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}, &panel->transform());
    EXPECT_EQ(child->CanvasRect().min, (Vector2{790, 1010}));
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    // Halved around the panel's centre (640, 960): its top-right corner moves to (740, 1010).
    EXPECT_EQ(child->CanvasRect().min, (Vector2{715, 985}));
    // The parent's scale shrinks the child's size as well as its offset: 50 * 0.5 = 25, and (740 -
    // 25, 1010 - 25) gives the minimum checked above.
    EXPECT_EQ(child->CanvasRect().size, (Vector2{25, 25}));
}

TEST(UiLayout, CanvasScalesTheReferenceResolutionToTheScreen) {
    UiScene s;
    Canvas* c = s.canvas->GetComponent<Canvas>();
    // The last case tells the ways of blending apart. Its width ratio is 2160 / 1080 = 2 and its
    // height ratio 960 / 1920 = 0.5; their geometric mean is 1, while a plain average would give
    // 1.25.
    struct Case {
        Vector2Int screen;
        float scale;
    } cases[] = {{{1080, 1920}, 1.0f},
                 {{540, 960}, 0.5f},
                 {{2160, 3840}, 2.0f},
                 // Wider and shorter than the reference in equal measure: the blend keeps 1.
                 {{2160, 960}, 1.0f}};
    for (const Case& k : cases)
        EXPECT_FLOAT_EQ(c->ScaleFactor(k.screen), k.scale) << k.screen.x << "x" << k.screen.y;
    // Half the reference resolution gives a factor of 0.5, so ScreenRect reports position 100 as
    // 50 and size 200 as 100, in pixels rather than canvas units.
    s.app.Platform().SetScreenSize({540, 960});
    RectTransform* rt = s.Add("Box", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    EXPECT_EQ(rt->ScreenRect().min, (Vector2{50, 50}));
    EXPECT_EQ(rt->ScreenRect().size, (Vector2{100, 100}));
}

TEST(UiImage, FillAmountCutsTheQuadAndItsTextureFromTheOrigin) {
    UiScene s;
    auto sprite = Sprite::Solid(64, 64, Color::White());
    RectTransform* rt = s.Add("Bar", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});
    auto* image = rt->GetComponent<Image>();
    image->SetSprite(sprite.get());
    // The bar is 200 x 100 at the bottom of a 1920 high screen, so in device coordinates it spans
    // y 1820 to 1920. A quarter filled from the left is 50 wide with u from 0 to 0.25; from the
    // right it starts at x 150 with u from 0.75. Filled from the bottom it starts at 1920 - 25 =
    // 1895 with v from 0.75, since v also runs downwards. Position and texture must be cut
    // together, or the picture would be squeezed instead of cropped.
    struct Case {
        Image::FillMethod method;
        int origin;
        float x, y, w, h;  // device rectangle (top-left origin; the bar sits at the bottom)
        float u0, v0, u1, v1;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0, 1820, 50, 100, 0, 0, 0.25f, 1},
        {Image::FillMethod::Horizontal, 1, 150, 1820, 50, 100, 0.75f, 0, 1, 1},
        {Image::FillMethod::Vertical, 0, 0, 1895, 200, 25, 0, 0.75f, 1, 1},
        {Image::FillMethod::Vertical, 1, 0, 1820, 200, 25, 0, 0, 1, 0.25f},
    };
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(0.25f);
        // A fresh list for each case keeps the quad count at one for the draw being checked.
        DrawList list;
        Canvas::DrawAll(s.app.World(), {1080, 1920}, list);
        ASSERT_EQ(list.quads.size(), 1u);
        const DrawQuad& q = list.quads[0];
        // Corner 0 is the top left of the quad and corner 2 the one diagonally opposite, so these
        // two fix the whole rectangle.
        EXPECT_EQ(q.pos[0], (Vector2{c.x, c.y})) << int(c.method) << "/" << c.origin;
        EXPECT_EQ(q.pos[2], (Vector2{c.x + c.w, c.y + c.h})) << int(c.method) << "/" << c.origin;
        EXPECT_EQ(q.uv[0], (Vector2{c.u0, c.v0})) << int(c.method) << "/" << c.origin;
        EXPECT_EQ(q.uv[2], (Vector2{c.u1, c.v1})) << int(c.method) << "/" << c.origin;
    }
    // An empty fill gives no quad at all, not one of zero width.
    image->SetFillAmount(0);
    DrawList none;
    Canvas::DrawAll(s.app.World(), {1080, 1920}, none);
    EXPECT_TRUE(none.quads.empty());
}

TEST(UiImage, SlicedSpriteKeepsItsBordersAndGroupAlphaMultipliesIn) {
    UiScene s;
    auto sprite = Sprite::Solid(40, 40, Color::White(), 128, SpriteBorder{10, 10, 10, 10});
    // Anchor and pivot are both the top left, so the panel starts at (0, 0) in device coordinates
    // and the expected positions need no offset.
    RectTransform* rt = s.Add("Panel", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 100});
    rt->GetComponent<Image>()->SetSprite(sprite.get());
    s.canvas->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    DrawList list;
    Canvas::DrawAll(s.app.World(), {1080, 1920}, list);
    // Borders on all four sides cut the sprite into three columns and three rows, hence nine
    // quads. Quad 0 is the top-left corner and quad 4 the middle.
    ASSERT_EQ(list.quads.size(), 9u);
    const DrawQuad& corner = list.quads[0];
    EXPECT_EQ(corner.pos[0], (Vector2{0, 0}));
    EXPECT_EQ(corner.pos[2], (Vector2{10, 10}));
    // The corner keeps its 10 pixel size on screen and takes 10 / 40 = 0.25 of the texture. The
    // middle alone stretches both ways, from 10 to 300 - 10 = 290 across and from 10 to 100 - 10 =
    // 90 down.
    EXPECT_EQ(corner.uv[2], (Vector2{0.25f, 0.25f}));
    const DrawQuad& middle = list.quads[4];
    EXPECT_EQ(middle.pos[0], (Vector2{10, 10}));
    EXPECT_EQ(middle.pos[2], (Vector2{290, 90}));
    for (const DrawQuad& q : list.quads) EXPECT_FLOAT_EQ(q.color.a, 0.5f);
    // Smaller than its borders: they shrink to fit instead of overlapping.
    rt->SetSizeDelta({10, 10});
    // The same list is passed again, so the check looks at the last quad, which belongs to this
    // second draw. It must end at the panel's new edge, (10, 10), although the two borders alone
    // would need 20.
    Canvas::DrawAll(s.app.World(), {1080, 1920}, list);
    EXPECT_EQ(list.quads.back().pos[2], (Vector2{10, 10}));
}

TEST(UiRichText, MarkupSplitsIntoRunsAndBadTagsStayText) {
    const Color base = Color::White();
    auto runs = RichText::Parse("a<b>b<color=#FF0000FF>c</color></b><size=20>d</size>", base, 40);
    // Tags nest and each closing tag restores what held before it: "c" is bold and red, while "d"
    // is back to the normal style and base colour with only its size changed.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], (RichText::Run{"a", TextStyle::Normal, base, 40}));
    EXPECT_EQ(runs[1], (RichText::Run{"b", TextStyle::Bold, base, 40}));
    EXPECT_EQ(runs[2], (RichText::Run{"c", TextStyle::Bold, Color(1, 0, 0, 1), 40}));
    EXPECT_EQ(runs[3], (RichText::Run{"d", TextStyle::Normal, base, 20}));
    // The label's own font style is the base the tags add to.
    auto italic = RichText::Parse("a<b>b</b>", base, 40, TextStyle::Italic);
    ASSERT_EQ(italic.size(), 2u);
    EXPECT_EQ(italic[0].style, TextStyle::Italic);
    EXPECT_EQ(italic[1].style, TextStyle::BoldItalic);
    // A tag that cannot be applied is kept letter for letter: an unknown name, a close with
    // nothing open, a colour that is not hexadecimal, a negative size, or a bracket never closed.
    // Exactly one run must come back, so a rejected tag does not split the text either.
    struct Case {
        const char* text;
        const char* shown;
    } literal[] = {{"1 < 2", "1 < 2"},           {"<u>x</u>", "<u>x</u>"},
                   {"</b>x", "</b>x"},           {"<color=red>x", "<color=red>x"},
                   {"<size=-3>x", "<size=-3>x"}, {"tail <b", "tail <b"}};
    for (const Case& c : literal) {
        auto r = RichText::Parse(c.text, base, 40);
        ASSERT_EQ(r.size(), 1u) << c.text;
        EXPECT_EQ(r[0].text, c.shown);
    }
}

// A handler that authored click lists can name.
class ClickCounter final : public Component {
  public:
    void OnClickCount() { ++clicks; }
    int clicks = 0;
};

class UiButton : public testing::Test {
  protected:
    void SetUp() override {
        // The handler's name has to be registered before a listener can be found by it. SetUp runs
        // for each test, so the same name is registered repeatedly.
        UIActions::Register<ClickCounter>("OnClickCount", &ClickCounter::OnClickCount);
        // The button covers (100, 100) to (300, 200). On the 1080 x 1920 screen pointer positions
        // match canvas units, so (150, 150) and (290, 190) are on it and (500, 500) is not.
        rt = s.Add("Button", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
        button = rt->Owner().AddComponent<Button>();
        button->onClick.Subscribe(this, [this] { ++clicks; });
        s.app.Step();
    }
    // Queues a press and a release, then runs two frames so that both have been handled when the
    // caller reads the counts.
    void Tap(Vector2 down, Vector2 up) {
        s.app.Down(down);
        s.app.Up(up);
        s.app.Step(2);
    }
    UiScene s;
    RectTransform* rt;
    Button* button;
    // Counts calls of the code listener over a whole test; a test that checks several cases sets
    // it back to zero itself.
    int clicks = 0;
};

TEST_F(UiButton, ClickNeedsPressAndReleaseOnTheButton) {
    const Vector2 in{150, 150}, in2{290, 190}, out{500, 500};
    struct Case {
        const char* what;
        Vector2 down, up;
        int clicks;
    } cases[] = {
        {"inside", in, in2, 1}, {"released outside", in, out, 0}, {"pressed outside", out, in, 0}};
    for (const Case& c : cases) {
        clicks = 0;
        Tap(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // However the touch ended, no press may stay held, or it would carry over into the next
        // case.
        EXPECT_FALSE(button->IsPressed()) << c.what;
    }
}

// A tap quicker than a frame still clicks, judged where it went down and where it came up; a
// press that slid onto the button within its frame does not.
TEST_F(UiButton, TapInsideOneFrameCountsWhereItWentDown) {
    using Kind = Engine::HeadlessPlatform::PointerEvent::Kind;
    const Vector2 in{150, 150}, out{500, 500};
    struct Case {
        const char* what;
        Vector2 down, up;
        int clicks;
    } cases[] = {{"on the button", in, in, 1}, {"slid on from outside", out, in, 0}};
    for (const Case& c : cases) {
        clicks = 0;
        // All three events arrive before the single step, so the button never sees the pointer
        // down in one frame and up in the next. It has to go by the stored press position: for the
        // slide that is (500, 500), off the button, though the pointer ends on it at (150, 150).
        s.app.Platform().InOneFrame({{Kind::Down, c.down}, {Kind::Move, c.up}, {Kind::Up, c.up}});
        s.app.Step();
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(Input::PointerPressPosition(), c.down) << c.what;
        EXPECT_EQ(Input::PointerPosition(), c.up) << c.what;
    }
}

// A game without focus takes no touch: presses are dropped, a held press is forgotten without a
// release (no click when focus returns), and input works again once focus is back.
TEST_F(UiButton, NoTouchReachesTheGameWithoutFocus) {
    const Vector2 in{150, 150};
    s.app.Platform().SetFocus(false);
    Tap(in, in);
    EXPECT_EQ(clicks, 0);
    s.app.Platform().SetFocus(true);
    s.app.Down(in);
    s.app.Step();
    EXPECT_TRUE(button->IsPressed());
    s.app.Platform().SetFocus(false);
    // The step is what makes the loss of focus take effect on the press held since the last frame.
    s.app.Step();
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_FALSE(button->IsPressed());
    s.app.Platform().SetFocus(true);
    s.app.Up(in);
    s.app.Step();
    EXPECT_EQ(clicks, 0) << "a release after focus came back finishes no press";
    // The count was never reset, so 1 here means that neither the dropped tap nor the interrupted
    // press clicked.
    Tap(in, in);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButton, PressedAndDisabledLooksTintTheGraphic) {
    auto* image = rt->GetComponent<Image>();
    s.app.Down({150, 150});
    s.app.Step();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->StateTint(), Color(0.78f, 0.78f, 0.78f, 1));
    s.app.Up({150, 150});
    s.app.Step();
    EXPECT_EQ(image->StateTint(), Color::White());
    button->SetInteractable(false);
    // Read without a step: the disabled look is applied by SetInteractable itself, not by the next
    // frame.
    EXPECT_EQ(image->StateTint().a, 0.5f);
    Tap({150, 150}, {150, 150});
    EXPECT_EQ(clicks, 1) << "only the first tap counts";
}

TEST_F(UiButton, NothingClicksThroughACoverOrALockedGroup) {
    s.Add("Cover", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});  // drawn after the button
    Tap({150, 150}, {150, 150});
    EXPECT_EQ(clicks, 0) << "a panel above the button takes the touch";
    // The cover is hidden first, so that only the locked group can stop the second tap. The group
    // sits on the canvas, an ancestor of the button.
    s.app.World().Find("Cover")->SetActive(false);
    s.canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap({150, 150}, {150, 150});
    EXPECT_EQ(clicks, 0) << "a non-interactable group locks its buttons";
}

TEST_F(UiButton, AuthoredListenersAreCalledByNameAndAnUnknownOneIsReported) {
    SceneObject* holder = s.app.World().CreateObject("Holder");
    auto* counter = holder->AddComponent<ClickCounter>();
    button->AddPersistentListener(counter, "OnClickCount");
    button->AddPersistentListener(counter, "NoSuchHandler");
    Tap({150, 150}, {150, 150});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(clicks, 1) << "code listeners run after the authored ones";
    // The unknown name yields a single error and does not stop the handlers that do exist.
    // Asserting the size first also guards the index below.
    ASSERT_EQ(s.app.Logs().Messages(LogLevel::Error).size(), 1u) << s.app.Problems();
    EXPECT_NE(s.app.Logs().Messages(LogLevel::Error)[0].find("NoSuchHandler"), std::string::npos);
}

}  // namespace
