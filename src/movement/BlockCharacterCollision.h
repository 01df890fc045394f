// How one block's cube meets a character's capsule. Besides the contact itself this raises the
// step-up request: touching a block whose middle is above the feet makes a creature jump, and
// makes the player jump while they are pushing a movement stick.
#pragma once

#include "engine/math/MathTypes.h"
#include "movement/Contact.h"

#include <optional>

class CharacterCollider;

class BlockCharacterCollision {
public:
    static constexpr const char* horiz = "Horizontal";
    static constexpr const char* vert = "Vertical";

    // The contact of a capsule standing at `pos` with the unit cube centred on `blockPos`, or
    // nothing when they are apart. Touching at exactly the radius counts. Every caller raises the
    // step-up request with it, the block editor's overlap test of a new block included.
    static std::optional<Contact> GetContactBlockCharacter(engine::Vector3 blockPos,
                                                           engine::Vector3 pos,
                                                           CharacterCollider& collider);

    // `a` = `point` clamped into the cube centred on `blockPos`, `b` = `point`.
    static Contact GetClosestPoint(engine::Vector3 blockPos, engine::Vector3 point) {
        return Contact({ClampToCell(point.x, blockPos.x), ClampToCell(point.y, blockPos.y),
                        ClampToCell(point.z, blockPos.z)},
                       point);
    }

private:
    static void RequestStepUp(CharacterCollider& collider);

    // Kept as plain values per axis: this runs for every solid cell near every character.
    static float ClampToCell(float value, float centre) {
        const float max = centre + 0.5f, min = centre - 0.5f;
        if (value > max) value = max;
        if (value < min) value = min;
        return value;
    }
};
