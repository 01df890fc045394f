// A creature's body drawn by code as a small figure of coloured blocks: one mesh for the body
// (torso, head, face, ears, horns, shell, ridge) and one for each moving part (legs, arms, tail,
// wings), all coloured from one small palette picture of the species. The meshes and the palette
// are made once per species and shared by every creature of it.
//
// Build() puts the figure under a parent with an animator: "Walk" swings the legs and arms and
// wags the tail, the idle pose (the animator's bool "Okolo") stands still and breathes.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "content/CreatureLooks.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

struct CreatureModel {
    enum class PartKind { Leg, Arm, Tail, Wing };
    struct Part {
        PartKind kind;
        std::shared_ptr<engine::Mesh> mesh;
        engine::Vector3 pivot;   // where it hangs on the model, in model units
        float phase;             // 0 or 0.5: which half of the stride
        float side;              // -1 left, 1 right, 0 middle
    };

    CreatureLook look;
    float unit = 1.0f;   // model units to blocks: the look's size over the plan's height
    float height = 1.0f; // of the plan, in model units
    std::shared_ptr<engine::Mesh> body;
    std::vector<Part> parts;
    engine::Vector3 headCentre{0.0f};   // in model units, for the portrait camera
    std::shared_ptr<engine::Texture2D> palette;
    std::unique_ptr<engine::Material> material;

    // The shared model of a species, made on first use; nothing for an index outside 0..71.
    static const CreatureModel* Of(int species);
    // Builds the figure as children of `parent` (its "Body" object first) and returns the root
    // of the figure, which carries the animator.
    engine::SceneObject& Build(engine::Scene& scene, engine::Transform& parent) const;
    // Makes a model without the shared cache (for measuring).
    static std::unique_ptr<CreatureModel> Make(int species);

    float WorldHeight() const { return height * unit; }
};
