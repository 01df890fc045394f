// The float helpers the game's components use on top of glm: clamped interpolation, rotations
// from Euler angles in degrees (applied z, then x, then y), look rotations, and rounding with
// halves to even.
#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

struct Maths {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = __builtin_huge_valf();

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    static bool Approximately(float a, float b);   // equal up to float noise of their size
    static float Sign(float value);                // 1 for zero and above, -1 below

    // Lerp clamps t into [0, 1]; LerpUnclamped extrapolates.
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    static float InverseLerp(float a, float b, float value);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    static float LerpAngle(float a, float b, float t);   // degrees, the short way round

    static float MoveTowards(float current, float target, float maxDelta);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);

    // Nearest integer; a value exactly halfway goes to the even neighbour (2.5 -> 2, 3.5 -> 4).
    // Values beyond the int range give its nearest end, not-a-number gives 0.
    static float Round(float value);
    static int RoundToInt(float value);
    static int FloorToInt(float value);
    static int CeilToInt(float value);

    static float Repeat(float t, float length);     // t wrapped into [0, length)
    static float PingPong(float t, float length);
    static float DeltaAngle(float current, float target);   // degrees in (-180, 180]

    // Rotations. Euler angles are degrees, applied z first, then x, then y: q = qy * qx * qz.
    static Quaternion Identity();
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z);
    static Vector3 EulerAngles(Quaternion q);       // each angle in [0, 360)
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3(0, 1, 0));
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);   // t clamped, shortest arc
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);    // normalised, shortest arc
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q);
    static float Angle(Quaternion a, Quaternion b);   // degrees between two rotations
    static float Angle(Vector3 from, Vector3 to);     // degrees between two directions
    static Vector3 Rotate(Quaternion q, Vector3 v);   // the same as q * v
};

}  // namespace engine
