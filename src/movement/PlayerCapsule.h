// The player's body as the block collision sees it. 1.8 high fits under a ceiling two blocks up
// (2.0 free) with room to spare; radius 0.3 passes one-block-wide gaps, and the two end spheres
// (centres 1.2 apart) still meet any block beside the body. The plain jump (about 1.06) clears a
// single block, so the automatic step-up climbs one block and never two.
#pragma once

#include "movement/CharacterCollider.h"

struct PlayerCapsule {
    float height = 1.8f;
    float radius = 0.3f;

    void ApplyTo(CharacterCollider& collider) const {
        collider.height = height;
        collider.radius = radius;
        collider.IsPlayer = true;
    }
};
