// The screens and controls of catching and of the bag, built into the game scene and wired to the
// player's catch flow (`PlayerAI`) and the bag (`Bag`, on the controls object):
//   on the controls canvas: the ball counter, the catch prompt with the creature's portrait and its
//     catch button, the bag and throw buttons, and the portrait of a creature just caught;
//   the catching canvas: the leave button, the ball counter, the swipe hint and the no-balls panel;
//   the bag screen: 72 slots in catch order, the preview with the full-body picture and the stage
//     badge, select and summon;
//   the no-balls panel of the world view and the rate dialog.
// Sizes are reference pixels of a 1280 x 720 screen, so on a phone the slots and buttons stay
// finger-sized.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

class Map;
class SpawnController;

class CatchScreens {
public:
    static constexpr const char* kHudRoot = "HUD root";
    static constexpr const char* kCatching = "Catching";
    static constexpr const char* kBagScreen = "Bag screen";
    static constexpr const char* kPrompt = "Catch prompt";
    static constexpr const char* kRate = "Rate dialog";
    static constexpr const char* kNoBallsInWorld = "No balls in the world";
    static constexpr const char* kNoBallsInCatch = "No balls in the catch";

    static constexpr int kCatchingOrder = 2;
    static constexpr int kBagOrder = 3;
    static constexpr int kDialogOrder = 4;

    // `controls` carries the on-screen controls canvas; the bag goes on it.
    static void Build(engine::Scene& scene, engine::SceneObject& controls, engine::SceneObject& player, Map& map,
                      SpawnController& spawner);

private:
    static void BuildBagScreen(engine::Scene& scene, class Bag& bag);
};
