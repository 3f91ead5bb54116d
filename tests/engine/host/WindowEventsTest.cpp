// The system's window events as the headless backend reads them from SDL's
// queue (the way a window's arrive): F11 is the fullscreen request, once per
// press, and never a key the game hears; the close request goes to the
// close handler.
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "support/GameTest.h"

#include <SDL.h>

using namespace engine;

namespace {

void PushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
}

} // namespace

class WindowEventsTest : public testing_support::HeadlessBackendTest {
protected:
    void TearDown() override {
        Application::SetFullscreenRequestHandler({});
        Application::SetCloseRequestHandler({});
        HeadlessBackendTest::TearDown();
    }
    // The host's order: the system's events, then one frame.
    void Pump() {
        backend->PumpEvents();
        FrameLoop::Step(1.0 / 60.0);
    }
};

TEST_F(WindowEventsTest, F11AsksForFullscreenOncePerPressAndIsNoGameKey) {
    int requests = 0;
    Application::SetFullscreenRequestHandler([&] { ++requests; });

    PushKey(SDL_KEYDOWN, SDLK_F11);
    PushKey(SDL_KEYDOWN, SDLK_F11, 1); // held: the system repeats it
    PushKey(SDL_KEYDOWN, SDLK_F11, 1);
    PushKey(SDL_KEYDOWN, SDLK_a);
    PushKey(SDL_KEYUP, SDLK_F11);
    Pump();
    EXPECT_EQ(requests, 1);
    // the frame's keys: the other key only
    ASSERT_EQ(Input::keysPressed().size(), 1u);
    EXPECT_EQ(Input::keysPressed()[0].key, SDLK_a);

    // pressed again: back to the window
    PushKey(SDL_KEYDOWN, SDLK_F11);
    Pump();
    EXPECT_EQ(requests, 2);
    EXPECT_FALSE(Application::IsQuitting());

    // nobody to take it: nothing happens, nothing breaks
    Application::SetFullscreenRequestHandler({});
    PushKey(SDL_KEYDOWN, SDLK_F11);
    Pump();
    EXPECT_EQ(requests, 2);
    EXPECT_FALSE(Application::IsQuitting());
}

TEST_F(WindowEventsTest, TheCloseRequestGoesToItsHandlerOrQuits) {
    int asked = 0;
    Application::SetCloseRequestHandler([&] {
        ++asked;
        return true; // the game asks the player instead
    });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Pump();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(Application::IsQuitting());

    Application::SetCloseRequestHandler({});
    SDL_PushEvent(&quit);
    Pump();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Application::IsQuitting());
}
