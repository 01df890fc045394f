// The working parts every wild creature template shares, whatever it looks like: the capsule it
// walks in (collider and land motor), the body volume a catching ball meets, the encounter range,
// the floating info panel (frame, portrait, odds text), the catching viewpoint and the minimap
// marker. The look (meshes, animator) goes under the returned model object.
//
//     creature                AnimalAI, CharacterCollider, CharacterMotor, CapsuleCollider (body)
//       Model                 the look; its Body child carries the Visible tracker
//       Encounter             SphereCollider (trigger, 6 blocks), EncounterVolume
//       Info                  Canvas, TeloLookAt, WorldPanel   (shown while watching the player)
//         Frame               Image
//           Portrait          Image
//             Odds            Text
//       CatchView             the catching viewpoint `cam_lose`, looking back at the creature
//       Marker                holds the marker quad of the minimap
#pragma once

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/math/MathTypes.h"
#include "engine/gui/Sprite.h"
#include "engine/render/Mesh.h"

class AnimalAI;

struct CreatureRig {
    std::string name;            // the species: `nameQuibbet`
    bool evolve = false;
    bool superEvolve = false;
    float height = 1.0f;         // of the walking capsule, from the feet
    float radius = 0.4f;
    float panelHeight = 0.0f;    // above the feet; 0: just above the capsule
    engine::Sprite portrait;

    static constexpr float kPanelUnit = 0.003f;   // blocks per panel unit
    static constexpr int kInfoSortingOrder = -1;   // under the HUD and the controls

    struct Built {
        engine::SceneObject& root;
        AnimalAI& ai;
        engine::SceneObject& model;
    };
    Built Build(engine::Scene& scene) const;

    // A flat square of side 1 facing up, for the marker.
    static std::shared_ptr<engine::Mesh> MarkerQuad();
};
