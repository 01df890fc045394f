/*
 * Implements scalar, vector and quaternion helpers that keep no state between calls, so they can
 * be called in any order. The larger ones rest on a few small ones: clamped interpolation on
 * Clamp01, angle differences on Repeat, and the integer roundings on one pinned conversion.
 * Rotations are built from axis-angle steps or a basis matrix, and the functions that divide by a
 * length mostly test for zero first.
 */
#include "engine/math/Maths.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

namespace engine {

// Not-a-number fails both comparisons and is returned unchanged, here and in Clamp01.
float Maths::Clamp(float value, float min, float max) { return value < min ? min : value > max ? max : value; }
int Maths::Clamp(int value, int min, int max) { return value < min ? min : value > max ? max : value; }
float Maths::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

bool Maths::Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    // The tolerance grows with the larger magnitude. The tiny floor keeps it above zero, so that
    // two zeros still pass the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * scale, 1e-37f);
}

float Maths::Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

float Maths::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Maths::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Maths::InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero. Reversed ends work: from 10 to 0, the value 2.5 gives -7.5
    // / -10 = 0.75.
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

Vector2 Maths::Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Maths::Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Maths::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

// The result is not wrapped: halfway from 350 to 10 is 350 + 20 * 0.5 = 360.
float Maths::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Maths::MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and lands on it exactly. A negative maxDelta
    // moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

Vector2 Maths::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 toTarget = target - current;
    float distance = glm::length(toTarget);
    // The zero test matters when maxDistanceDelta is negative: the first test then fails even at
    // the target, and the division below would be by zero.
    if (distance <= maxDistanceDelta || distance == 0) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

Vector3 Maths::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 toTarget = target - current;
    float distance = glm::length(toTarget);
    if (distance <= maxDistanceDelta || distance == 0) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

Vector2 Maths::ClampMagnitude(Vector2 v, float maxLength) {
    float length = glm::length(v);
    // With a maxLength of zero or more, a zero vector never reaches the division.
    return length > maxLength ? v * (maxLength / length) : v;
}

Vector3 Maths::ClampMagnitude(Vector3 v, float maxLength) {
    float length = glm::length(v);
    return length > maxLength ? v * (maxLength / length) : v;
}

// Works from the floor, so negative halves follow the same rule: -2.5 has floor -3 and fraction
// 0.5, and as -3 is odd the result is -2.
float Maths::Round(float value) {
    float below = std::floor(value);
    float fraction = value - below;
    if (fraction > 0.5f) return below + 1;
    if (fraction < 0.5f) return below;
    return std::fmod(below, 2.0f) == 0 ? below : below + 1;
}

namespace {

// A float outside the int range (or not a number) has no int value; converting it anyway is
// undefined, so it is pinned to the nearest end (not a number to 0).
int ToIntPinned(float whole) {
    if (std::isnan(whole)) return 0;
    // 2147483648 is exact as a float but the largest int is not, so the upper test includes
    // equality. The lower end, -2147483648, is a valid int and is let through.
    if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

}  // namespace

int Maths::RoundToInt(float value) { return ToIntPinned(Round(value)); }
int Maths::FloorToInt(float value) { return ToIntPinned(std::floor(value)); }
int Maths::CeilToInt(float value) { return ToIntPinned(std::ceil(value)); }

float Maths::Repeat(float t, float length) {
    // Rounding the quotient down, not towards zero, brings negatives into range: -90 with length
    // 360 gives -90 + 360 = 270. The clamp catches results that rounding pushes just outside.
    float wrapped = t - std::floor(t / length) * length;
    return Clamp(wrapped, 0.0f, length);
}

float Maths::PingPong(float t, float length) {
    float wrapped = Repeat(t, length * 2);
    // Over a period of twice the length the result climbs and then falls: t = 3 with length 2
    // gives 2 - |3 - 2| = 1.
    return length - std::fabs(wrapped - length);
}

float Maths::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the short way round.
    return delta > 180.0f ? delta - 360.0f : delta;
}

Quaternion Maths::Identity() { return Quaternion(1, 0, 0, 0); }

Quaternion Maths::Euler(Vector3 degrees) {
    Vector3 r = degrees * Deg2Rad;
    Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    // A quaternion product acts from right to left, so changing this order changes the meaning of
    // every stored angle triple.
    return qy * qx * qz;
}

Quaternion Maths::Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }

namespace {

float ToDegrees0To360(double radians) {
    double degrees = std::fmod(radians * 180.0 / 3.14159265358979323846, 360.0);
    // fmod keeps the sign of its input, so negative angles are moved up one turn.
    if (degrees < 0) degrees += 360.0;
    float result = static_cast<float>(degrees);
    // A tiny negative angle plus 360 can round up to exactly 360 as a float; it is folded back to
    // 0.
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

// For M = Ry * Rx * Rz: M[1][2] = -sin x, M[0][2] / M[2][2] = tan y, M[1][0] / M[1][1] = tan z
// (row, column). Near x = +-90 degrees y and z turn about the same axis; z is taken as 0.
Vector3 Maths::EulerAngles(Quaternion q) {
    double w = q.w, x = q.x, y = q.y, z = q.z;
    double norm = std::sqrt(w * w + x * x + y * y + z * z);
    if (norm == 0) return Vector3(0, 0, 0);
    // The matrix terms below hold only for a unit quaternion, so inputs of other lengths are
    // scaled first.
    w /= norm, x /= norm, y /= norm, z /= norm;
    double m00 = 1 - 2 * (y * y + z * z);
    double m02 = 2 * (x * z + w * y);
    double m10 = 2 * (x * y + w * z);
    double m11 = 1 - 2 * (x * x + z * z);
    double m12 = 2 * (y * z - w * x);
    double m20 = 2 * (x * z - w * y);
    double m22 = 1 - 2 * (x * x + y * y);
    // Rounding can push the sine slightly past 1, where asin would give not-a-number.
    double sinX = std::clamp(-m12, -1.0, 1.0);
    double ax = std::asin(sinX), ay, az;
    if (std::fabs(sinX) < 0.9999999) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // This branch starts about 0.03 degrees from straight up or down, where the terms used
        // above shrink towards zero. With z set to 0, m00 is cos y and m20 is -sin y, so y carries
        // the whole combined turn.
        ay = std::atan2(-m20, m00);
        az = 0;
    }
    return Vector3(ToDegrees0To360(ax), ToDegrees0To360(ay), ToDegrees0To360(az));
}

Quaternion Maths::AngleAxis(float degrees, Vector3 axis) {
    float length = glm::length(axis);
    if (length == 0) return Identity();
    return glm::angleAxis(degrees * Deg2Rad, axis / length);
}

// The rotation that turns +z to `forward` and keeps +y as close to `up` as it can.
Quaternion Maths::LookRotation(Vector3 forward, Vector3 up) {
    float length = glm::length(forward);
    if (length < 1e-6f) return Identity();
    Vector3 z = forward / length;
    Vector3 x = glm::cross(up, z);
    // When up is parallel to forward, or zero, there is no sideways axis to build on, so the
    // shortest turn from +z is used instead.
    if (glm::length(x) < 1e-6f) return FromToRotation(Vector3(0, 0, 1), z);
    x = glm::normalize(x);
    // Crossing two perpendicular unit vectors gives a unit y, which completes the right-angled
    // basis that quat_cast needs.
    Vector3 y = glm::cross(z, x);
    glm::mat3 basis(x, y, z);   // columns
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion Maths::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion Maths::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    // q and -q are the same rotation; flipping one when the dot product is negative selects the
    // shorter arc.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(glm::slerp(a, b, t));
}

Quaternion Maths::Lerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    if (glm::dot(a, b) < 0) b = -b;
    // The weighted sum of two unit quaternions is shorter than 1 between the ends, so it is scaled
    // back.
    return glm::normalize(a * (1 - t) + b * t);
}

Quaternion Maths::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Angle reports 0 below about 0.16 degrees, so a rotation that close snaps to the target
    // whatever the step, and the division below stays valid.
    if (angle == 0) return to;
    // With 90 degrees to go and a step of 30, the fraction is 1/3; the cap at 1 prevents
    // overshoot.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Maths::FromToRotation(Vector3 from, Vector3 to) {
    float lengths = glm::length(from) * glm::length(to);
    if (lengths == 0) return Identity();
    Vector3 a = glm::normalize(from), b = glm::normalize(to);
    float cosine = glm::dot(a, b);
    if (cosine < -0.999999f) {   // opposite: any axis at right angles will do
        Vector3 axis = glm::cross(Vector3(1, 0, 0), a);
        // If a lies along x, the first cross product vanishes, and y then serves instead.
        if (glm::length(axis) < 1e-6f) axis = glm::cross(Vector3(0, 1, 0), a);
        return glm::angleAxis(PI, glm::normalize(axis));
    }
    Vector3 axis = glm::cross(a, b);
    // 1 + cosine and the cross product are the half-angle quaternion times a common factor, which
    // normalising removes. At 90 degrees (1, axis) becomes about (0.707, 0.707 * axis). For
    // opposite vectors both parts vanish, hence the branch above.
    return glm::normalize(Quaternion(1 + cosine, axis.x, axis.y, axis.z));
}

Quaternion Maths::Inverse(Quaternion q) { return glm::inverse(q); }

float Maths::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, and the cap keeps acos within its domain.
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Rad2Deg;
}

float Maths::Angle(Vector3 from, Vector3 to) {
    float lengths = glm::length(from) * glm::length(to);
    // A zero or extremely short vector has no usable direction, so the angle is reported as 0
    // rather than dividing.
    if (lengths < 1e-15f) return 0;
    return std::acos(Clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)) * Rad2Deg;
}

Vector3 Maths::Rotate(Quaternion q, Vector3 v) { return q * v; }

}  // namespace engine
