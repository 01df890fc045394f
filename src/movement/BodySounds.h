// When the player's body is heard on land: a footstep for every stride walked on the ground, in
// the sound of the block underfoot, and a landing after a fall. The motor hands it each move.
#pragma once

#include <string>

#include "engine/math/MathTypes.h"

class CharacterCollider;

class BodySounds {
public:
    static constexpr float kStride = 1.9f;        // cells walked per footstep: about 3 a second at full pace
    static constexpr float kLandingSpeed = 3.0f;  // a landing this fast (cells a second) is heard

    void Moved(const CharacterCollider& body, bool groundedBefore, float fallSpeed);
    static std::string BlockUnderfoot(const CharacterCollider& body);   // empty over air

private:
    float strideLeft_ = kStride * 0.5f;   // the first step comes soon after setting off
};
