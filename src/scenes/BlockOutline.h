// The look of the block editor's highlight: a thin dark wireframe around the targeted cell, a
// little larger than the cell so it never fights with the block's faces for the same depth.
#pragma once

#include <memory>

namespace engine {
class Mesh;
class SceneObject;
class Scene;
}  // namespace engine

class BlockOutline {
public:
    static constexpr float kHalfSize = 0.503f;    // of the outlined cube
    static constexpr float kThickness = 0.018f;   // half the width of each edge bar

    static engine::SceneObject& Make(engine::Scene& scene);   // the template
    static std::shared_ptr<engine::Mesh> BuildMesh();           // twelve bars, unlit white
};
