// The player's own hand holding the folded map, seen at the lower right of the world view: a
// sleeve and a hand drawn by code from boxes, gripping a map sheet with a little land, water, a
// path and a cross on it. Its animator has the bool "Map" and the states "NON" (the hand rests
// below the view), "MapOpen" (it raises the map over 0.85 s and holds it up) and "MapClose" (it
// lowers the map again over 0.45 s); the map view's callbacks hang on the state exits.
//
//     Hand              the animator, MapAnimEndStart (child of the world camera)
//       Model           posed by the states; hidden while the map view shows
#pragma once

#include "engine/core/Scene.h"
#include "engine/math/MathTypes.h"

class MapAnimEndStart;

namespace engine {
class Animator;
}  // namespace engine

class MapHand {
public:
    static constexpr const char* kOpening = "MapOpen";
    static constexpr float kRaiseSeconds = 0.85f;
    static constexpr float kLowerSeconds = 0.45f;

    // Where the model sits before the camera, raised and at rest (camera space: x right, y up,
    // z forward). At rest it is below the bottom of the view.
    static constexpr engine::Vector3 kRaised{0.17f, -0.15f, 0.42f};
    static constexpr engine::Vector3 kResting{0.26f, -0.70f, 0.36f};

    struct Built {
        engine::SceneObject& hand;   // `rukaa_`
        engine::SceneObject& model;
        engine::Animator& animator;
        MapAnimEndStart& callbacks;
    };
    static Built Build(engine::Scene& scene, engine::Transform& camera);
};
