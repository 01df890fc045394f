#include "movement/BlockCharacterCollision.h"

#include "engine/input/Input.h"
#include "movement/CharacterCollider.h"
#include "movement/CharacterInputController.h"
#include "movement/CharacterMotor.h"

#include <glm/geometric.hpp>

using engine::Vector3;

std::optional<Contact> BlockCharacterCollision::GetContactBlockCharacter(Vector3 blockPos, Vector3 pos,
                                                                         CharacterCollider& collider) {
    const Contact lower = GetClosestPoint(blockPos, pos + collider.bottom());
    const Contact upper = GetClosestPoint(blockPos, pos + collider.top());
    Contact best = upper.sqrDistance() < lower.sqrDistance() ? upper : lower;   // a tie keeps the lower
    const float radius = collider.radius;
    if (best.sqrDistance() > radius * radius) return std::nullopt;

    // From the sphere centre toward the cube; zero when the centre is inside it.
    const Vector3 toCube = best.a - best.b;
    const float distance = glm::length(toCube);
    const Vector3 n = distance > 0.0f ? toCube / distance : Vector3(0.0f);
    best.b += n * radius;

    // A block whose middle is above the feet is something to step up onto.
    if (pos.y < blockPos.y) RequestStepUp(collider);
    return best;
}

void BlockCharacterCollision::RequestStepUp(CharacterCollider& collider) {
    if (!collider.IsPlayer) {
        if (collider.motor) collider.motor->juump = true;
        return;
    }
    // Only a player who is pushing toward the block wants to climb it.
    if (engine::Input::Axis(horiz) != 0.0f || engine::Input::Axis(vert) != 0.0f) {
        CharacterInputController::auto_jump = true;
    }
}
