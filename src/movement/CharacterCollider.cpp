#include "movement/CharacterCollider.h"

#include <algorithm>
#include <cmath>

#include "state/WorldSave.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "movement/CharacterMotor.h"
#include "movement/MapCharacterCollision.h"
#include "voxel/Map.h"

using engine::Vector3;

void CharacterCollider::OnCreate() {
    motor = Get<CharacterMotor>();
    // Without a world a character would fall through every block: creatures made while the game
    // runs are handed none, so they look for it.
    if (!map) map = FindSceneMap(object().scene());
}

Map* CharacterCollider::FindSceneMap(const engine::Scene& scene) {
    return scene.FindFirst<Map>();
}

void CharacterCollider::Move(Vector3 delta) {
    deltaPosition = delta;
    engine::Transform& t = transform();
    const Vector3 start = t.Position();
    t.SetPosition(start + delta);
    groundPoint = Vector3(0.0f);
    groundNormal = Vector3(0.0f);
    if (map) MapCharacterCollision::Collision(*map, *this);
    // The world ends at its border: walking on stops there (nothing beyond it is built or saved).
    const Vector3 moved = t.Position();
    constexpr float border = static_cast<float>(WorldSave::kWorldBorder);
    if (std::fabs(moved.x) > border || std::fabs(moved.z) > border)
        t.SetPosition({std::clamp(moved.x, -border, border), moved.y, std::clamp(moved.z, -border, border)});
    deltaPosition = t.Position() - start;
}

void CharacterCollider::OnCollision(Vector3 point, Vector3 normal) {
    // Only a move that goes down can find ground; the steepest upward normal of the move wins.
    if (deltaPosition.y >= 0.0f || normal.y <= 0.001f) return;
    if (normal.y <= groundNormal.y) return;
    groundPoint = point;
    groundNormal = normal;
}
