// A mesh's vertices as the GPU gets them: position and texture coordinate as floats, the normal in
// three signed bytes, the colour in four bytes. Half the bytes of all floats, for the upload and for
// the rasteriser's vertex fetch. The bytes go into words, not byte arrays: a byte store may alias
// anything, which keeps the compiler from running a loop over a mesh without reloading.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <span>

namespace engine {

struct PackedVertex {
    float position[3];
    std::uint32_t normal;   // x, y, z, then an unused byte, from the word's lowest byte up
    float uv[2];

    Vector3 Position() const { return {position[0], position[1], position[2]}; }
    Vector2 UV() const { return {uv[0], uv[1]}; }
    bool operator==(const PackedVertex&) const = default;
};
static_assert(sizeof(PackedVertex) == 24);

namespace VertexPacking {

// Each coordinate to the nearest of -127..127 (of -1..1, clamped; NaN reads as -1).
std::uint32_t Normal(Vector3 n);
// Each channel to the nearest of 0..255 (of 0..1, clamped; NaN reads as 0), r in the lowest byte.
std::uint32_t Color(const engine::Color& c);

// Whole streams, the same words as one at a time, in vector code where the processor has it.
// `normals` and `uv` may be empty: up and (0, 0) then. `out` holds one entry per position.
void Vertices(std::span<const Vector3> positions, std::span<const Vector3> normals,
              std::span<const Vector2> uv, PackedVertex* out);
void Colors(std::span<const engine::Color> colors, std::uint32_t* out);

// The nearest byte of a value known to lie in 0..1, as Color gives it, without the clamp: for the
// light of a block's corner, worked out in the tens of thousands per chunk.
inline std::uint32_t UnitByte(float v) { return static_cast<std::uint32_t>(static_cast<int>(v * 255.0f + 0.5f)); }
// A corner's light as its colour word: Color({block, block, block, sun}) for both in 0..1.
inline std::uint32_t Light(float block, float sun) { return UnitByte(block) * 0x010101u | UnitByte(sun) << 24; }

// The box of the vertices' positions; an empty box at the origin for none.
Bounds BoundsOf(std::span<const PackedVertex> vertices);

}  // namespace VertexPacking

}  // namespace engine
