// The swipe of the catching view: what counts as a throw, its weighted length on two screen sizes,
// its yaw, and the bands following a window that changes size.
#include "catching/CatchWorld.h"

using engine::Vector3;

TEST(SwipeMaths, LengthIsThePixelDistanceOnAFullHdScreenAndWeightedElsewhere) {
    struct Case { float w, h; Vector3 down, up; float length; };
    const Case cases[] = {
        {1920, 1080, {900, 100, 0}, {900, 500, 0}, 400.0f},
        {1920, 1080, {900, 100, 0}, {1200, 500, 0}, 500.0f},
        // 1280 x 720: each squared component weighted by 1920/1280 = 1.5 and 1080/720 = 1.5.
        {1280, 720, {600, 100, 0}, {600, 300, 0}, std::sqrt(200.0f * 200.0f * 1.5f)},
        {1280, 720, {600, 100, 0}, {900, 500, 0}, std::sqrt(300.0f * 300.0f * 1.5f + 400.0f * 400.0f * 1.5f)},
        // A phone held upright, 720 x 1280: the weights are not squared.
        {720, 1280, {360, 100, 0}, {460, 500, 0}, std::sqrt(100.0f * 100.0f * 1920.0f / 720.0f + 400.0f * 400.0f * 1080.0f / 1280.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_FLOAT_EQ(CatchingCam::SwipeLength(c.down, c.up, c.w, c.h), c.length);
    }
}

TEST(SwipeMaths, YawIsZeroStraightUpNegativeToTheLeftPositiveToTheRight) {
    EXPECT_EQ(CatchingCam::SwipeYaw({640, 100, 0}, {640, 400, 0}, 300.0f), 0.0f);
    const float right = CatchingCam::SwipeYaw({600, 100, 0}, {800, 400, 0}, 360.0f);
    const float left = CatchingCam::SwipeYaw({600, 100, 0}, {400, 400, 0}, 360.0f);
    EXPECT_NEAR(right, 200.0f / 360.0f * 280.0f / engine::Maths::PI, 1e-3f);
    EXPECT_FLOAT_EQ(left, -right);
    // The side is the way the swipe went, wherever on the screen it was let go: a leftward swipe
    // released in the right half yaws left, a rightward one released in the left half right.
    EXPECT_LT(CatchingCam::SwipeYaw({800, 100, 0}, {700, 400, 0}, 316.0f), 0.0f);
    EXPECT_GT(CatchingCam::SwipeYaw({400, 100, 0}, {500, 400, 0}, 316.0f), 0.0f);
}

class SwipeBands : public CatchWorld {};

TEST_F(SwipeBands, AThrowStartsInTheMiddleOfTheLowerScreenAndEndsHigherWhateverTheWindowSize) {
    Build();
    struct Case { int w, h; Vector3 down, up; bool thrown; };
    const Case cases[] = {
        {1280, 720, {640, 100, 0}, {640, 400, 0}, true},
        {1280, 720, {409, 100, 0}, {640, 400, 0}, false},   // 32 % is 409.6: the band is strict
        {1280, 720, {410, 100, 0}, {640, 400, 0}, true},
        {1280, 720, {858, 100, 0}, {640, 400, 0}, false},   // 67 % is 857.6
        {1280, 720, {857, 100, 0}, {640, 400, 0}, true},
        {1280, 720, {640, 288, 0}, {640, 500, 0}, false},   // 40 % of the height is 288
        {1280, 720, {640, 287, 0}, {640, 500, 0}, true},
        {1280, 720, {640, 200, 0}, {640, 200, 0}, false},   // must end higher than it began
        {1280, 720, {640, 200, 0}, {640, 150, 0}, false},
        // The same press after the window grew to 1920 x 1080: the bands grew with it.
        {1920, 1080, {409, 100, 0}, {640, 400, 0}, false},
        {1920, 1080, {700, 100, 0}, {640, 400, 0}, true},
        {1920, 1080, {640, 400, 0}, {640, 600, 0}, true},
        {800, 480, {640, 100, 0}, {640, 400, 0}, false},    // right of 67 % of 800
    };
    AnimalAI& ai = Creature(SpeciesTallerThan(0.8f, 0), {0.0f, kFeet, 5.0f});
    Frames(3);
    TapKey(engine::Key::Slash);
    ASSERT_TRUE(UntilArrived());
    CatchingCam& view = *ViewOf(ai);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " from " << c.down.x << "," << c.down.y);
        engine::Screen::width = c.w;
        engine::Screen::height = c.h;
        Frames(1);   // the view measures the window each frame
        EXPECT_EQ(view.IsThrow(c.down, c.up), c.thrown);
    }
    // And a real swipe on the resized window goes by the new bands.
    engine::Screen::width = 1920;
    engine::Screen::height = 1080;
    Swipe({500.0f, 100.0f}, {500.0f, 300.0f});   // left of 32 % of 1920 (614)
    EXPECT_FALSE(BallOf(ai)->object().IsOnSelf());
    Swipe({960.0f, 100.0f}, {960.0f, 500.0f});
    EXPECT_TRUE(BallOf(ai)->object().IsOnSelf());
    EXPECT_FLOAT_EQ(view.dlina_swipe, 400.0f);
    EXPECT_EQ(view.ugol_swipe, 0.0f);
}
