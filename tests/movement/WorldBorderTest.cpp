// The world ends 30,000 blocks from the origin on x and z: walking on stops there. And the
// player's controller asks the engine for 60 frames a second.
#include "MovementWorld.h"

#include "engine/core/FrameRate.h"
#include "state/WorldSave.h"

#include <gtest/gtest.h>

using engine::Vector3;

TEST(WorldBorder, ACharacterWalkingOutStopsAtTheBorderOnEachSide) {
    constexpr float border = WorldSave::kWorldBorder;
    struct Case { Vector3 start, step, end; };
    for (auto [start, step, end] : {Case{{border - 0.5f, 200, 0}, {2, 0, 0}, {border, 200, 0}},
                                    Case{{-border + 0.5f, 200, 3}, {-2, 0, 0}, {-border, 200, 3}},
                                    Case{{7, 200, border - 0.25f}, {0, 0, 1}, {7, 200, border}},
                                    Case{{-4, 200, -border}, {-1, 0, -1}, {-5, 200, -border}},
                                    Case{{10, 200, 10}, {1, 0, -1}, {11, 200, 9}}}) {
        SCOPED_TRACE(testing::Message() << start.x << " " << start.z);
        MovementWorld world;
        CharacterCollider& body = world.AddCapsule(start, 1.8f, 0.3f);
        body.Move(step);
        const Vector3 at = body.transform().Position();
        EXPECT_FLOAT_EQ(at.x, end.x);
        EXPECT_FLOAT_EQ(at.z, end.z);
        EXPECT_FLOAT_EQ(body.GetDeltaPosition().x, end.x - start.x);   // the move made, not the one asked
    }
}

TEST(FrameRateOfThePlayer, IsSixtyFromTheControllersCreation) {
    engine::FrameRate::target = 0;
    MovementWorld world;
    world.AddPlayer({0, 5, 0});
    EXPECT_EQ(engine::FrameRate::target, 60);
    engine::FrameRate::target = 0;
}
