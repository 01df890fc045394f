// The part of the world that never moves, as the physics sees it: unit cells centred on integer
// coordinates (cell (x, y, z) spans x - 0.5 .. x + 0.5 and the same on y and z), each solid or not.
// The engine knows nothing of what fills a cell; the game answers.
//
// The scene wires it by giving some object a component that also derives from StaticWorld:
//
//     class MapCells : public engine::Component, public engine::StaticWorld {
//         bool IsSolidCell(int x, int y, int z) const override { ... }
//     };
//
// PhysicsWorld uses the first such component that is running in the active scene.
#pragma once

namespace engine {

class StaticWorld {
public:
    virtual ~StaticWorld() = default;
    virtual bool IsSolidCell(int x, int y, int z) const = 0;
};

}  // namespace engine
