// How the catching ball flies from swipes of several lengths on a 1280 x 720 window: where it comes
// down, whether it meets the creature at the catching viewpoint's distance, and how a sideways
// release turns it; and on the screens of phones held upright and sideways, that a straight swipe
// of a normal length (about a third of the height) hits and a swipe's side is the way it went,
// wherever it started. Each swipe is thrown three times, since every throw draws its strength divisor
// anew from [50, 70]. The table goes to the test's output.
#include "catching/CatchWorld.h"

#include <cstdio>

#include "engine/physics/SphereCollider.h"

namespace {

enum class Flight { Short, Hits, Over, Misses };   // Misses: short or over, never hits

const char* Name(Flight f) { return f == Flight::Short ? "short" : f == Flight::Hits ? "hits" : "over"; }

struct Landing {
    Flight flight = Flight::Over;
    float forward = 0.0f;   // where it first came down, from the ball's start, along the view
    float side = 0.0f;      // and to the right of the view
};

class SwipeTuning : public CatchWorld {
protected:
    void SetUp() override {
        CatchWorld::SetUp();
        Build();
        creature = &Creature(SpeciesTallerThan(0.8f, 0), {0.0f, kFeet, 5.0f});
        Frames(3);
        bag->SetBalls(100);
        TapKey(engine::Key::Slash);
        ASSERT_TRUE(UntilArrived());
        BallOf(*creature)->aAiCheck = nullptr;   // only the flight is watched: nothing is caught
    }

    Landing Throw(float dx, float dy) { return Throw({640.0f, 80.0f}, dx, dy); }
    Landing Throw(engine::Vector2 from, float dx, float dy) {
        BallCatching& ball = *BallOf(*creature);
        engine::SphereCollider* reach = nullptr;
        for (auto* s : ball.object().GetAll<engine::SphereCollider>())
            if (s->trigger) reach = s;
        const auto* body = creature->Get<engine::CapsuleCollider>();
        const engine::Vector3 start = creature->cam_lose->TransformPoint(ball.start_pos);
        const engine::Vector3 ahead = creature->cam_lose->forward();
        const engine::Vector3 right = creature->cam_lose->right();
        Swipe(from, {from.x + dx, from.y + dy});
        Landing result;
        bool landed = false, touched = false;
        float lastY = ball.transform().Position().y;
        for (int i = 0; i < 200 && ball.object().IsOnSelf(); ++i) {
            Frames(1);
            const engine::Vector3 at = ball.transform().Position();
            touched = touched || (reach && body && reach->IsTouching(*body));
            if (!landed && at.y < kFeet + 0.2f && at.y <= lastY) {
                landed = true;
                result.forward = glm::dot(at - start, glm::normalize(engine::Vector3(ahead.x, 0.0f, ahead.z)));
                result.side = glm::dot(at - start, right);
            }
            lastY = at.y;
        }
        const engine::Vector3 flat = glm::normalize(engine::Vector3(ahead.x, 0.0f, ahead.z));
        const float creatureAt = glm::dot(creature->transform().Position() - start, flat);
        if (touched) result.flight = Flight::Hits;
        else if (landed && result.forward < creatureAt) result.flight = Flight::Short;
        Frames(2);   // the idle ball comes back
        return result;
    }
    AnimalAI* creature = nullptr;
};

}  // namespace

TEST_F(SwipeTuning, ANormalSwipeReachesTheCreatureAFlickFallsShortASideReleaseTurns) {
    struct Case { const char* what; float dx, dy; Flight expected; };
    const Case cases[] = {
        {"flick", 0, 60, Flight::Short},
        {"short", 0, 150, Flight::Short},
        {"normal, a third of the height", 0, 240, Flight::Hits},
        {"normal", 0, 280, Flight::Hits},
        {"normal, long", 0, 315, Flight::Hits},
        {"very long", 0, 600, Flight::Over},
        {"normal, a little to the right", 40, 260, Flight::Hits},
        {"normal, a little to the left", -40, 260, Flight::Hits},
        {"normal, far to the right", 150, 250, Flight::Misses},
        {"normal, far to the left", -150, 250, Flight::Misses},
    };
    const float distance = glm::distance(creature->cam_lose->Position(), creature->transform().Position());
    std::printf("catching viewpoint %.2f blocks from the creature; swipe in pixels on 1280 x 720\n", distance);
    std::printf("%-32s %6s %6s  %-22s %-22s %-22s\n", "swipe", "dx", "dy", "throw 1", "throw 2", "throw 3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::printf("%-32s %6.0f %6.0f ", c.what, c.dx, c.dy);
        for (int k = 0; k < 3; ++k) {
            const Landing l = Throw(c.dx, c.dy);
            std::printf(" %-5s at %4.2f, side %+5.2f", Name(l.flight), l.forward, l.side);
            if (c.expected == Flight::Misses) {
                EXPECT_NE(l.flight, Flight::Hits) << "throw " << k + 1;
            } else {
                EXPECT_EQ(l.flight, c.expected) << "throw " << k + 1;
            }
            if (c.dx > 0) {
                EXPECT_GT(l.side, c.dx > 100 ? 0.5f : 0.05f);
            } else if (c.dx < 0) {
                EXPECT_LT(l.side, c.dx < -100 ? -0.5f : -0.05f);
            } else {
                EXPECT_NEAR(l.side, 0.0f, 0.05f);
            }
        }
        std::printf("\n");
    }
}

// A normal swipe's height in pixels. The length's weights (1920/W, 1080/H, not squared) make a
// share of a short screen weaker: sideways a phone's normal swipe covers half its height, the
// thumb's reach across it; upright and on a desktop window, a little over a third.
float NormalSwipe(float w, float h) { return h * 2.0f < w ? 0.5f * h : 0.36f * h; }

// Held sideways, a phone's right thumb swipes in the right half of the band: a swipe that goes a
// little left from there must turn left, as it does upright, and a straight one must hit.
TEST_F(SwipeTuning, OnEveryScreenShapeAStraightSwipeHitsAndASwipesSideIsTheWayItWent) {
    struct Shape { int w, h; float pixelsPerPoint = 1.0f; };
    struct Case { const char* what; float from, dx; Flight expected; int side; };   // shares of the width
    const Case cases[] = {
        {"straight, from the middle", 0.5f, 0.0f, Flight::Hits, 0},
        {"straight, right of the middle", 0.6f, 0.0f, Flight::Hits, 0},
        {"a little left, from right of the middle", 0.62f, -0.04f, Flight::Misses, -1},
        {"a little right, from left of the middle", 0.38f, 0.04f, Flight::Misses, 1},
    };
    // The phone shapes also as a phone's browser has them: three pixels a point, the same finger.
    for (const Shape shape : {Shape{390, 844}, Shape{844, 390}, Shape{1280, 720}, Shape{600, 700},
                              Shape{1170, 2532, 3.0f}, Shape{2532, 1170, 3.0f}}) {
        engine::Screen::width = shape.w;
        engine::Screen::height = shape.h;
        engine::Screen::pixelsPerPoint = shape.pixelsPerPoint;
        const float w = static_cast<float>(shape.w), h = static_cast<float>(shape.h);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h << ": " << c.what);
            for (int k = 0; k < 3; ++k) {
                const float ppp = shape.pixelsPerPoint;
                const Landing l = Throw({c.from * w, 0.1f * h}, c.dx * std::min(w, h), NormalSwipe(w / ppp, h / ppp) * ppp);
                std::printf("%4dx%-4d %-42s %-5s at %4.2f, side %+5.2f\n", shape.w, shape.h, c.what, Name(l.flight),
                            l.forward, l.side);
                if (c.expected == Flight::Hits) {
                    EXPECT_EQ(l.flight, Flight::Hits) << "throw " << k + 1;
                }
                if (c.side == 0) {
                    EXPECT_NEAR(l.side, 0.0f, 0.05f);
                } else {
                    EXPECT_GT(l.side * static_cast<float>(c.side), 0.05f) << "throw " << k + 1;
                }
            }
        }
    }
}
