// An integer cell, chunk or local position of the block world (y up). A plain value: the
// arithmetic wraps like 32-bit hardware and nothing checks ranges. `directions` is the order in
// which every light flood visits a cell's six face neighbours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "engine/math/MathTypes.h"

struct Vector3i {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    constexpr Vector3i() = default;
    constexpr Vector3i(int32_t x, int32_t y, int32_t z) : x(x), y(y), z(z) {}
    constexpr Vector3i(int32_t x, int32_t y) : x(x), y(y), z(0) {}   // z is zero, not y

    static const Vector3i zero;
    static const Vector3i one;
    static const Vector3i forward;
    static const Vector3i back;
    static const Vector3i up;
    static const Vector3i down;
    static const Vector3i left;
    static const Vector3i right;
    static const std::array<Vector3i, 6> directions;   // left, right, back, forward, down, up

    // The unsigned differences square correctly even when negative: -3 is held as 4294967293,
    // whose square wraps to 9. The result is exact up to 2147483647; past that it can turn
    // negative, as 50000 cells along one axis give -1794967296. Compare distances only between
    // positions near enough for that.
    static constexpr int32_t DistanceSquared(Vector3i a, Vector3i b) {
        const uint32_t dx = Wrap(b.x) - Wrap(a.x);
        const uint32_t dy = Wrap(b.y) - Wrap(a.y);
        const uint32_t dz = Wrap(b.z) - Wrap(a.z);
        return static_cast<int32_t>(dx * dx + dy * dy + dz * dz);
    }
    constexpr int32_t DistanceSquared(Vector3i v) const { return DistanceSquared(*this, v); }

    // Works axis by axis, so with Max it gives the two corners of the box around a and b.
    static constexpr Vector3i Min(Vector3i a, Vector3i b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3i Max(Vector3i a, Vector3i b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }

    friend constexpr Vector3i operator+(Vector3i a, Vector3i b) {
        return {Add(a.x, b.x), Add(a.y, b.y), Add(a.z, b.z)};
    }
    friend constexpr Vector3i operator-(Vector3i a, Vector3i b) {
        return {Sub(a.x, b.x), Sub(a.y, b.y), Sub(a.z, b.z)};
    }
    friend constexpr Vector3i operator*(Vector3i a, int32_t s) {
        return {Mul(a.x, s), Mul(a.y, s), Mul(a.z, s)};
    }
    friend constexpr bool operator==(Vector3i a, Vector3i b) = default;

    // Only another Vector3i can be equal; any other type, or nothing, never is.
    constexpr bool Equals(const Vector3i& other) const { return *this == other; }
    // Chosen over the overload above only when the argument is not a Vector3i.
    template <class Other>
    constexpr bool Equals(const Other&) const { return false; }

    // The z part drops its two low bits, so cells whose z differs only within a group of four hash
    // alike: (0, 0, 0) and (0, 0, 3) both give 0. Equality has to tell them apart.
    constexpr int32_t GetHashCode() const {
        return x ^ static_cast<int32_t>(Wrap(y) << 2) ^ (z >> 2);
    }
    std::string ToString() const;

    // Implicit, so a cell can be passed where a float vector is expected. A float holds whole
    // numbers exactly only up to 16777216 in size; 16777217 becomes 16777216.
    operator engine::Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

private:
    // The helpers below compute in unsigned, where overflow is defined to wrap, and convert back
    // at the end.
    static constexpr uint32_t Wrap(int32_t v) { return static_cast<uint32_t>(v); }
    static constexpr int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(Wrap(a) + Wrap(b)); }
    static constexpr int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(Wrap(a) - Wrap(b)); }
    static constexpr int32_t Mul(int32_t a, int32_t b) { return static_cast<int32_t>(Wrap(a) * Wrap(b)); }
};

inline constexpr Vector3i Vector3i::zero{0, 0, 0};
inline constexpr Vector3i Vector3i::one{1, 1, 1};
inline constexpr Vector3i Vector3i::forward{0, 0, 1};
inline constexpr Vector3i Vector3i::back{0, 0, -1};
inline constexpr Vector3i Vector3i::up{0, 1, 0};
inline constexpr Vector3i Vector3i::down{0, -1, 0};
inline constexpr Vector3i Vector3i::left{-1, 0, 0};
inline constexpr Vector3i Vector3i::right{1, 0, 0};
// Opposite faces sit side by side, so i ^ 1 is the face opposite i: 2 is back and 3 is forward.
// Reordering the entries would break that pairing as well as the flood order.
inline constexpr std::array<Vector3i, 6> Vector3i::directions{
    Vector3i::left, Vector3i::right, Vector3i::back, Vector3i::forward, Vector3i::down, Vector3i::up};

inline std::ostream& operator<<(std::ostream& out, Vector3i v) { return out << v.ToString(); }

template <>
struct std::hash<Vector3i> {
    // The step through uint32_t keeps a negative hash from being sign-extended to 64 bits.
    std::size_t operator()(Vector3i v) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(v.GetHashCode()));
    }
};
