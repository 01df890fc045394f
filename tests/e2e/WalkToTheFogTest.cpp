// A long walk through the game scene, headless, with the walking axes held through the input layer
// at full walking speed: the land is built ahead of the player, so no frame finds the player on,
// or next to, a column whose meshes are not made yet, and the fog ends at the view distance.
// The building's share of a frame is measured on a clock that moves a millisecond at every look,
// so how much is built per frame does not depend on the machine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "EditingGame.h"
#include "config/GameInput.h"
#include "engine/render/RenderSettings.h"
#include "state/SceneState.h"
#include "worldgen/WorldGenerator.h"

namespace {

struct Walk {
    int viewDistance;
    bool diagonal;
};

class WalkToTheFog : public ::testing::TestWithParam<Walk> {
protected:
    void SetUp() override {
        GameInput::Install();
        game.store().SetInt("PlayerFar", GetParam().viewDistance);
        game.Start();
        generator = &game.generator();
        generator->budget = engine::StepBudget(0.0, [this] { return clock += 0.001; });
        player = &game.player();
        for (int i = 0; i < 3000 && !SceneState::current.load_end; ++i) Frame();
        ASSERT_TRUE(SceneState::current.load_end);
        // The land out to the view distance, before setting off.
        for (int i = 0; i < 20000 && (generator->NearestMissingColumn() || generator->building); ++i) Frame();
        ASSERT_FALSE(generator->NearestMissingColumn());
    }
    void Frame() { game.Frames(1); }

    // The player's column and its eight neighbours all have their meshes.
    bool StandsAmongBuiltColumns() const {
        const engine::Vector3 at = player->transform().Position();
        const int cx = static_cast<int>(std::lround(at.x)) >> 4, cz = static_cast<int>(std::lround(at.z)) >> 4;
        for (int z = cz - 1; z <= cz + 1; ++z)
            for (int x = cx - 1; x <= cx + 1; ++x)
                if (!std::as_const(generator->finishedColumns).IsBuilt(x, z)) return false;
        return true;
    }
    float Travelled(engine::Vector3 from) const {
        const engine::Vector3 at = player->transform().Position();
        return std::hypot(at.x - from.x, at.z - from.z);
    }

    EditingGame game{3};
    double clock = 0;
    WorldGenerator* generator = nullptr;
    engine::SceneObject* player = nullptr;
};

}  // namespace

TEST_P(WalkToTheFog, SixHundredBlocksNeverReachTheEdgeOfTheBuiltLand) {
    const Walk walk = GetParam();
    // The walking axes full on, as the keys or the joystick set them; jumping over the steps.
    game.input.SetAxis(game.frame, "Vertical", 1.0f).PressButton(game.frame, "Jump");
    if (walk.diagonal) game.input.SetAxis(game.frame, "Horizontal", 1.0f);
    const engine::Vector3 start = player->transform().Position();
    int framesNextToTheEdge = 0, frames = 0;
    float closest = 1e9f, fogEnd = 1e9f;
    float lastTravelled = 0.0f;
    int stuckFrames = 0;
    while (Travelled(start) < 600.0f && frames < 20000 && stuckFrames < 500) {
        Frame();
        ++frames;
        if (!StandsAmongBuiltColumns()) ++framesNextToTheEdge;
        closest = std::min(closest, generator->BuiltReach(player->transform().Position(), 1000.0f));
        if (frames > 30) fogEnd = std::min(fogEnd, engine::RenderSettings::fogEnd);
        const float travelled = Travelled(start);
        stuckFrames = travelled > lastTravelled + 0.01f ? 0 : stuckFrames + 1;
        lastTravelled = std::max(lastTravelled, travelled);
    }
    std::printf("view %d%s: %.0f blocks in %d frames, closest approach to unbuilt land %.1f blocks, "
                "fog end at least %.1f\n",
                walk.viewDistance, walk.diagonal ? " diagonal" : "", Travelled(start), frames, closest, fogEnd);
    EXPECT_GE(Travelled(start), 600.0f);
    EXPECT_EQ(framesNextToTheEdge, 0);
    EXPECT_GT(closest, 16.0f);
    // Once the land around has been built, the fog ends a little before the view distance.
    EXPECT_GE(fogEnd, walk.viewDistance - 4.0f);
}

INSTANTIATE_TEST_SUITE_P(ViewDistances, WalkToTheFog,
                         ::testing::Values(Walk{20, false}, Walk{20, true}, Walk{80, false}, Walk{80, true},
                                           Walk{200, false}, Walk{200, true}),
                         [](const auto& info) {
                             return "At" + std::to_string(info.param.viewDistance) +
                                    (info.param.diagonal ? "Diagonally" : "Straight");
                         });
