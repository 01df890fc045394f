// The light of one corner of a cube-like face: the mean of the cell the face looks into, the two
// cells beside it that touch the corner and the diagonal one. When both side cells are opaque the
// diagonal is left out and their own dim light darkens the corner, so inner corners look shaded.
//
// A chunk build reads a few samples for every corner of every visible face, nearly all inside the
// chunk and its one-cell border: those come from the build's light window (BuildContext.h). Other
// corners, and corners asked outside a build, read the map itself.
#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "meshing/BuildContext.h"
#include "meshing/BuildUtils.h"
#include "meshing/LightWindow.h"
#include "voxel/CubeFace.h"
#include "voxel/Map.h"
#include "voxel/Vector3i.h"

class SmoothLight {
public:
    // The two light levels of one cell, 1..15 each.
    struct Levels {
        std::uint8_t block;
        std::uint8_t sun;
    };

    // Each sample's colour is its light divided by 15 (BuildUtils::GetBlockColor), and the mean is
    // taken over those colours in the order P1, P2, P3 (P4). Summing the whole levels first and
    // dividing once gives a different last bit for one corner in four or five, so it is not done.
    // `chunkLight`: the window of the chunk build under way, if any.
    static engine::Color GetVertexColor(const Map& map, Vector3i pos, engine::Vector3 vertex, CubeFace face,
                                        const ChunkLight* chunkLight = nullptr) {
        const int sx = vertex.x >= 0 ? 1 : -1;
        const int sy = vertex.y >= 0 ? 1 : -1;
        const int sz = vertex.z >= 0 ? 1 : -1;
        Vector3i d1, d2, d3;
        const Vector3i d4(sx, sy, sz);
        switch (face) {
            case CubeFace::Top:
            case CubeFace::Bottom:
                d1 = {0, sy, 0}, d2 = {sx, sy, 0}, d3 = {0, sy, sz};
                break;
            case CubeFace::Right:
            case CubeFace::Left:
                d1 = {sx, 0, 0}, d2 = {sx, sy, 0}, d3 = {sx, 0, sz};
                break;
            default:
                d1 = {0, 0, sz}, d2 = {sx, 0, sz}, d3 = {0, sy, sz};
                break;
        }
        const LightWindow* window = chunkLight ? chunkLight->WindowFor(pos) : nullptr;
        const std::size_t centre = window ? window->IndexOf(pos) : 0;
        auto light = [&](Vector3i d) -> Levels {
            if (!window) return {map.GetLightmap().GetLight(pos + d), map.GetSunLightmap().GetLight(pos + d)};
            const std::size_t i = centre + static_cast<std::size_t>(LightWindow::Step(d));
            return {window->blockLight[i], window->sunLight[i]};
        };
        auto isAlpha = [&](Vector3i d) {
            if (!window) return map.GetBlock(pos + d).IsAlpha();
            return window->alpha[centre + static_cast<std::size_t>(LightWindow::Step(d))];
        };
        const Levels l1 = light(d1);
        const Levels l2 = light(d2);
        const Levels l3 = light(d3);
        float block = Fraction(l1.block) + Fraction(l2.block) + Fraction(l3.block);
        float sun = Fraction(l1.sun) + Fraction(l2.sun) + Fraction(l3.sun);
        if (!isAlpha(d2) && !isAlpha(d3)) {
            block /= 3.0f;
            sun /= 3.0f;
        } else {
            const Levels l4 = light(d4);
            block = (block + Fraction(l4.block)) / 4.0f;
            sun = (sun + Fraction(l4.sun)) / 4.0f;
        }
        return {block, block, block, sun};
    }

private:
    // level / 15 looked up: the very float the division gives, without a division per sample.
    static constexpr std::array<float, 256> fractions = [] {
        std::array<float, 256> table{};
        for (std::size_t level = 0; level < table.size(); ++level) table[level] = static_cast<float>(level) / 15.0f;
        return table;
    }();
    static float Fraction(std::uint8_t level) { return fractions[level]; }
};
