// Input through the SDL backend: synthetic mouse, touch, key and window events reach the primary
// pointer in screen pixels with the origin at the bottom left of the letterboxed game area.
#include <SDL.h>
#include <gtest/gtest.h>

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

TEST_F(SdlInput, KeysFocusAndCloseReachTheWorld) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_c;
    Frame({key});
    EXPECT_TRUE(Input::GetKeyDown(Engine::KeyCode::C));
    key.key.repeat = 1;  // auto-repeat is not a new press
    Frame({key});
    EXPECT_FALSE(Input::GetKeyDown(Engine::KeyCode::C));
    EXPECT_TRUE(Input::GetKey(Engine::KeyCode::C));

    Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(app.platform->HasFocus());
    EXPECT_EQ(Engine::Time::deltaTime, 0.0f) << "the game clock stands still in the background";
    Frame({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_TRUE(app.platform->HasFocus());

    EXPECT_FALSE(app.world->QuitRequested());
    Frame({Window(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_TRUE(app.world->QuitRequested());
}

}  // namespace
