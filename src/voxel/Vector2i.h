// An integer column position or 2D grid corner. When it names a column of the world, y holds
// the world z. Wraps like 32-bit hardware; no neighbour table, no distance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

struct Vector2i {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(int32_t x, int32_t y) : x(x), y(y) {}

    static const Vector2i zero;
    static const Vector2i one;
    static const Vector2i up;
    static const Vector2i down;
    static const Vector2i left;
    static const Vector2i right;

    // Each axis is chosen by itself, so the result can differ from both inputs: Min of (1, 5) and
    // (3, 2) is (1, 2), the low corner of the box around them.
    static constexpr Vector2i Min(Vector2i a, Vector2i b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2i Max(Vector2i a, Vector2i b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }

    friend constexpr Vector2i operator+(Vector2i a, Vector2i b) {
        return {Add(a.x, b.x), Add(a.y, b.y)};
    }
    friend constexpr Vector2i operator-(Vector2i a, Vector2i b) {
        return {Sub(a.x, b.x), Sub(a.y, b.y)};
    }
    friend constexpr bool operator==(Vector2i a, Vector2i b) = default;

    constexpr bool Equals(const Vector2i& other) const { return *this == other; }
    // An argument of another type matches this template exactly, so the call compiles and answers
    // false; for a Vector2i the plain overload wins.
    template <class Other>
    constexpr bool Equals(const Other&) const { return false; }

    // The shift is done unsigned so that a negative y is shifted as a bit pattern. Different
    // positions can share a hash: (4, 0) and (0, 1) both give 4, so a lookup still needs
    // operator==.
    constexpr int32_t GetHashCode() const { return x ^ static_cast<int32_t>(static_cast<uint32_t>(y) << 2); }
    std::string ToString() const;

private:
    // Signed overflow is undefined in C++, so the sum is made in uint32_t and converted back:
    // 2147483647 + 1 gives -2147483648.
    static constexpr int32_t Add(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    static constexpr int32_t Sub(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    }
};

// Defined below the struct because a constexpr object needs its type to be complete.
inline constexpr Vector2i Vector2i::zero{0, 0};
inline constexpr Vector2i Vector2i::one{1, 1};
inline constexpr Vector2i Vector2i::up{0, 1};
inline constexpr Vector2i Vector2i::down{0, -1};
inline constexpr Vector2i Vector2i::left{-1, 0};
inline constexpr Vector2i Vector2i::right{1, 0};

inline std::ostream& operator<<(std::ostream& out, Vector2i v) { return out << v.ToString(); }

template <>
struct std::hash<Vector2i> {
    // Going through uint32_t stops a negative hash from being sign-extended in a 64-bit size_t: -1
    // becomes 4294967295.
    std::size_t operator()(Vector2i v) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(v.GetHashCode()));
    }
};
