// A saved place that is no place on the land (members missing, below the world's bottom) starts
// the player on the surface of its column, standing, with one word on the log; a sound one is
// kept exactly.
#include <gtest/gtest.h>

#include <cmath>

#include "OffscreenGame.h"
#include "engine/core/Debug.h"

namespace {

struct Start {
    float x, z;
    bool standsOnTop;   // on the highest block of the column, rather than at the saved height
};

Start StartFrom(const char* savedPlace, std::string& said) {
    OffscreenGame game(64, 64);
    game.store().SetInt("StartSize", 1);
    game.store().SetString("PP", savedPlace);
    engine::Debug::Capture log;
    game.Launch();
    EXPECT_TRUE(game.RunUntilLoaded(3000, 2, false));
    said.clear();
    for (const auto& line : log.lines())
        if (line.text.find("player position") != std::string::npos) said += line.text + "\n";
    const engine::Vector3 at = game.object(ModelsScene::kPlayer).transform().Position();
    const int top = game.map().GetMaxY(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.z)));
    return {at.x, at.z, top > 0 && std::fabs(at.y - (top + 0.5f)) < 0.6f};
}

TEST(SavedPlace, NoPlaceOnTheLandStartsStandingOnTheSurfaceOfItsColumnSaidOnce) {
    struct Case { const char* saved; float x, z; bool surface; };
    for (const Case& c : {Case{R"({"player_pos":{"x":3.0,"y":-40.0,"z":5.0}})", 3, 5, true},
                          Case{R"({"player_pos":{"x":3.0,"z":5.0}})", 3, 5, true},
                          Case{R"({})", 0, 0, true},
                          Case{R"({"player_pos":{"x":3.0,"y":200.0,"z":5.0}})", 3, 5, false}}) {
        SCOPED_TRACE(c.saved);
        std::string said;
        const Start start = StartFrom(c.saved, said);
        EXPECT_NEAR(start.x, c.x, 0.01f);
        EXPECT_NEAR(start.z, c.z, 0.01f);
        if (c.surface) {
            EXPECT_TRUE(start.standsOnTop);
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find("on the surface"), std::string::npos) << said;
        } else {
            EXPECT_FALSE(start.standsOnTop);   // high in the air where it was saved
            EXPECT_TRUE(said.empty()) << said;
        }
    }
}

}  // namespace
