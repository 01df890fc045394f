// The game scene's answers to the browser test (engine/platform/PageTest.h): "creature ahead" puts
// a wild creature of a species not caught yet on the ground a few blocks before the player,
// facing it, so the test can walk through a whole catch with real touches; the numbers are what a
// player sees of that catch: the catch under way, the camera arrived, the caught species and the
// bag's filled slots.
#pragma once

class Bag;
class Map;
class PlayerAI;
class SpawnController;

namespace engine {
class SceneObject;
}

class BrowserTestHooks {
public:
    static constexpr float kAhead = 3.5f;   // blocks before the player: inside its encounter range

    static void Register(engine::SceneObject& player, engine::SceneObject& eye, Map& map, Bag& bag,
                         SpawnController& spawner);
};
