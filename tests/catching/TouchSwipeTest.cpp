// A finger on a touch screen throws the catching ball as the mouse does: the window's device layer
// turns finger events into the primary pointer, and the catching view reads the swipe from it.
#include "catching/CatchWorld.h"

#include <SDL2/SDL.h>

#include "engine/gui/TouchControls.h"
#include "engine/platform/DeviceInput.h"

namespace {

class TouchSwipe : public CatchWorld {
protected:
    // One frame with these finger events (x, y as shares of the screen from the top-left).
    void FingerFrame(std::initializer_list<SDL_Event> events) {
        device.BeginFrame();
        for (const SDL_Event& e : events) device.Handle(e);
        device.EndFrame();
        loop.Frame(1.0f / 60.0f);
    }
    static SDL_Event Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    engine::DeviceInput device;
};

}  // namespace

TEST_F(TouchSwipe, AnUpwardFingerSwipeThrowsAndASwipeDownDoesNot) {
    Build();
    AnimalAI& ai = Creature(SpeciesTallerThan(0.8f, 0), {0.0f, kFeet, 5.0f});
    Frames(3);
    TapKey(engine::Key::Slash);
    ASSERT_TRUE(UntilArrived());
    BallCatching& ball = *BallOf(ai);
    ball.aAiCheck = nullptr;

    // Down the screen: no throw, no ball spent.
    FingerFrame({Finger(SDL_FINGERDOWN, 0.5f, 0.75f)});
    FingerFrame({Finger(SDL_FINGERMOTION, 0.5f, 0.85f)});
    FingerFrame({Finger(SDL_FINGERMOTION, 0.5f, 0.9f), Finger(SDL_FINGERUP, 0.5f, 0.9f)});
    EXPECT_FALSE(ball.object().IsOnSelf());
    EXPECT_EQ(bag->GetBallsCount(), Bag::kNewWorldBalls);

    // Up from the bottom middle, a third of the screen: thrown straight ahead.
    FingerFrame({Finger(SDL_FINGERDOWN, 0.5f, 0.9f)});
    FingerFrame({Finger(SDL_FINGERMOTION, 0.5f, 0.75f)});
    FingerFrame({Finger(SDL_FINGERMOTION, 0.5f, 0.55f), Finger(SDL_FINGERUP, 0.5f, 0.55f)});
    EXPECT_TRUE(ball.object().IsOnSelf());
    EXPECT_EQ(bag->GetBallsCount(), Bag::kNewWorldBalls - 1);
    CatchingCam& view = *ViewOf(ai);
    EXPECT_NEAR(view.dlina_swipe, 0.35f * 720.0f * std::sqrt(1.5f), 0.5f);
    EXPECT_EQ(view.ugol_swipe, 0.0f);
}
