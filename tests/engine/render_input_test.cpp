// Input through the SDL backend: synthetic mouse, touch, key and window events reach the primary
// pointer in screen pixels with the origin at the bottom left of the letterboxed game area; game
// controller buttons and the left stick reach the pad buttons.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/assets/resource_files.h"
#include "engine/core/time.h"
#include "render_test_support.h"

namespace {

using namespace SlidefallTest;
using Engine::Input;
using Engine::Vector2;

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// A window twice as wide as the game: the 540 x 960 game area sits 270 px in from the left.
class SdlInput : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(app.platform->Ok()) << app.platform->Error(); }
    void Frame(std::initializer_list<SDL_Event> events) {
        for (SDL_Event e : events) SDL_PushEvent(&e);
        app.world->Frame();
    }
    OffscreenApp app{{1080, 960}};
};

TEST_F(SdlInput, MouseDrivesThePointerWithYFlippedInsideTheLetterbox) {
    EXPECT_EQ(app.platform->ScreenSize(), (Engine::Vector2Int{540, 960}));
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 270 + 100, 959 - 200)});
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{100.5f, 200.5f}));
    Frame({Mouse(SDL_MOUSEMOTION, 270 + 10, 0)});
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{10.5f, 959.5f}));
    Frame({Mouse(SDL_MOUSEBUTTONUP, 270 + 10, 0)});
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
}

TEST_F(SdlInput, FirstFingerIsThePointerAndMouseCopiesOfTouchesAreIgnored) {
    Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
           Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{270, 720}));
    // A second finger neither moves nor lifts the pointer.
    Frame({Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f),
           Finger(SDL_FINGERUP, 8, 0.8f, 0.8f)});
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{270, 720}));
    Frame({Finger(SDL_FINGERMOTION, 7, 0.5f, 0.75f), Finger(SDL_FINGERUP, 7, 0.5f, 0.75f)});
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{270, 240}));
}

// SDL's renderer re-normalises a finger to the viewport it was given last, which is the game area
// once a frame is drawn: the position must not go through the letterbox a second time. Each
// window is drawn before it is touched, as a running game is. Points are game-area pixels
// (bottom-left origin); a finger on a bar is off the game area, not on its edge.
TEST(SdlFingers, LandUnderTheFingerInEveryWindowShape) {
    const Engine::Vector2Int windows[] = {{412, 915},  {1081, 2401}, {540, 1200},
                                          {1080, 960}, {600, 800},   {720, 1280}};
    for (Engine::Vector2Int window : windows) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        OffscreenApp app(window);
        ASSERT_TRUE(app.platform->Ok()) << app.platform->Error();
        app.world->Frame();
        const auto vp = app.platform->GetViewport();
        const Engine::Vector2Int out = app.platform->OutputSize();
        auto touch = [&](Uint32 type, float wx, float wy) {
            SDL_Event e = Finger(type, 3, wx / out.x, wy / out.y);
            SDL_PushEvent(&e);
            app.world->Frame();
        };
        const float w = static_cast<float>(vp.w), h = static_cast<float>(vp.h);
        const Vector2 points[] = {
            {1, 1}, {w - 1, 1}, {1, h - 1}, {w - 1, h - 1}, {w / 2, h * 0.3f}};
        for (Vector2 p : points) {
            SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
            touch(SDL_FINGERDOWN, vp.x + p.x, vp.y + (h - p.y));
            ASSERT_TRUE(Input::GetPointerDown());
            EXPECT_NEAR(Input::PointerPosition().x, p.x, 0.05f);
            EXPECT_NEAR(Input::PointerPosition().y, p.y, 0.05f);
            touch(SDL_FINGERUP, vp.x + p.x, vp.y + (h - p.y));
            EXPECT_TRUE(Input::GetPointerUp());
        }
        if (vp.y > 0) {  // the bar under the game area
            touch(SDL_FINGERDOWN, vp.x + w / 2, out.y - vp.y / 2.0f);
            EXPECT_LT(Input::PointerPosition().y, -1.0f);
            touch(SDL_FINGERUP, vp.x + w / 2, out.y - vp.y / 2.0f);
        }
        if (vp.x > 0) {  // the bar on the left
            touch(SDL_FINGERDOWN, vp.x / 2.0f, out.y / 2.0f);
            EXPECT_LT(Input::PointerPosition().x, -1.0f);
            touch(SDL_FINGERUP, vp.x / 2.0f, out.y / 2.0f);
        }
    }
}

// In the background the game takes no touch; a finger held when focus went, whose release never
// comes, does not keep the next touch out once focus is back.
TEST_F(SdlInput, NoTouchWhileUnfocusedAndNoFingerLeftHeldAfter) {
    Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
    ASSERT_TRUE(Input::GetPointer());
    Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp()) << "forgotten, not released";
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 270 + 100, 100)});
    EXPECT_FALSE(Input::GetPointerDown());
    Frame({Mouse(SDL_MOUSEBUTTONUP, 270 + 100, 100), Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    Frame({Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f)});
    EXPECT_TRUE(Input::GetPointerDown()) << "a new finger is the pointer again";
    EXPECT_EQ(Input::PointerPosition(), (Vector2{270, 480}));
    Frame({Finger(SDL_FINGERUP, 9, 0.5f, 0.5f)});
}

TEST_F(SdlInput, KeysBackFocusAndCloseReachTheWorld) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_c;
    Frame({key});
    EXPECT_TRUE(Input::GetKeyDown(Engine::KeyCode::C));
    key.key.repeat = 1;  // auto-repeat is not a new press
    Frame({key});
    EXPECT_FALSE(Input::GetKeyDown(Engine::KeyCode::C));
    EXPECT_TRUE(Input::GetKey(Engine::KeyCode::C));
    // A phone's Back key is the game's Escape, not a quit.
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_AC_BACK;
    Frame({key});
    EXPECT_TRUE(Input::GetKeyDown(Engine::KeyCode::Escape));

    Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(app.platform->HasFocus());
    EXPECT_EQ(Engine::Time::deltaTime, 0.0f) << "the game clock stands still in the background";
    Frame({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_TRUE(app.platform->HasFocus());

    EXPECT_FALSE(app.world->QuitRequested());
    Frame({Window(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_TRUE(app.world->QuitRequested());
}

SDL_Event PadButtonEvent(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

SDL_Event Stick(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

TEST_F(SdlInput, PadButtonsAndTheLeftStickActAsTheDpadWithoutChatter) {
    using Engine::PadButton;
    Frame({PadButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
    Frame({PadButtonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_FALSE(Input::GetPadButton(PadButton::A));

    struct Step {
        Uint8 axis;
        Sint16 value;
        PadButton pressed;  // pressed this frame; Count for none
        PadButton held;     // held after the frame; Count for none
    };
    const Step steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -30000, PadButton::Left, PadButton::Left},
        {SDL_CONTROLLER_AXIS_LEFTX, -12000, PadButton::Count, PadButton::Left},  // still pushed
        {SDL_CONTROLLER_AXIS_LEFTX, -20000, PadButton::Count, PadButton::Left},  // no new press
        {SDL_CONTROLLER_AXIS_LEFTX, 2000, PadButton::Count, PadButton::Count},   // let go
        {SDL_CONTROLLER_AXIS_LEFTX, 25000, PadButton::Right, PadButton::Right},
        {SDL_CONTROLLER_AXIS_LEFTX, -25000, PadButton::Left, PadButton::Left},  // straight across
        {SDL_CONTROLLER_AXIS_LEFTX, 0, PadButton::Count, PadButton::Count},
        {SDL_CONTROLLER_AXIS_LEFTY, -30000, PadButton::Up, PadButton::Up},  // y grows down
        {SDL_CONTROLLER_AXIS_LEFTY, 30000, PadButton::Down, PadButton::Down},
        {SDL_CONTROLLER_AXIS_RIGHTX, 30000, PadButton::Count,
         PadButton::Down},  // not the left stick
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.value);
        Frame({Stick(st.axis, st.value)});
        for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
            const auto button = static_cast<PadButton>(b);
            EXPECT_EQ(Input::GetPadButtonDown(button), button == st.pressed) << b;
            EXPECT_EQ(Input::GetPadButton(button), button == st.held) << b;
        }
    }
}

// A pad plugged in while the game runs: SDL's own virtual pad, seen as a game controller. It is
// counted, its buttons arrive, the game's rumble reaches its motors, and it goes when pulled out.
TEST_F(SdlInput, APadPluggedInConnectsPressesRumblesAndGoes) {
    struct Motors {
        int calls = 0;
        Uint16 low = 0, high = 0;
    } motors;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;  // every button of a standard pad
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "test pad";
    desc.userdata = &motors;
    desc.Rumble = [](void* data, Uint16 low, Uint16 high) {
        auto* m = static_cast<Motors*>(data);
        ++m->calls;
        m->low = low;
        m->high = high;
        return 0;
    };
    // The hidden test window never has the focus that pad events otherwise need.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The pads' layer starts as the game's does: at the end of a load's first frame.
    Engine::ResourceFiles::BeginLoad();
    Frame({});
    EXPECT_EQ(Input::PadCount(), 0);
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    Frame({});
    EXPECT_EQ(Input::PadCount(), 1);

    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    Frame({});
    EXPECT_TRUE(Input::GetPadButtonDown(Engine::PadButton::A));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    Frame({});
    EXPECT_FALSE(Input::GetPadButton(Engine::PadButton::A));

    EXPECT_TRUE(app.platform->Rumble(1.0f, 50));
    Frame({});
    EXPECT_GE(motors.calls, 1);
    EXPECT_EQ(motors.high, 0xFFFF);
    EXPECT_GT(motors.low, 0);

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    Frame({});
    EXPECT_EQ(Input::PadCount(), 0);
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

}  // namespace
