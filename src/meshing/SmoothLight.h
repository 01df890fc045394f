// The light of one corner of a cube-like face: the mean of the cell the face looks into, the two
// cells beside it that touch the corner and the diagonal one. When both side cells are opaque the
// diagonal is left out and their own dim light darkens the corner, so inner corners look shaded.
//
// A chunk build reads the samples of all four corners of a face at once from its window
// (ChunkWindow.h): the nine cells in front of the face, at strides fixed per face and corner.
// A corner asked on its own, outside a build, reads the map.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/render/VertexPacking.h"
#include "meshing/ChunkWindow.h"
#include "meshing/CubeGeometry.h"
#include "voxel/CubeFace.h"
#include "voxel/Map.h"
#include "voxel/Vector3i.h"

// The sample offsets of one corner: P1 the cell the face looks into, P2 and P3 the two beside it
// touching the corner, P4 the diagonal. Taken from the sign of each coordinate of the corner, so a
// cactus side set in from the cell wall samples the same cells as a cube's.
struct CornerSamples {
    Vector3i d1, d2, d3, d4;

    static constexpr CornerSamples Of(engine::Vector3 vertex, CubeFace face) {
        const int sx = vertex.x >= 0 ? 1 : -1;
        const int sy = vertex.y >= 0 ? 1 : -1;
        const int sz = vertex.z >= 0 ? 1 : -1;
        const Vector3i d4(sx, sy, sz);
        switch (face) {
            case CubeFace::Top:
            case CubeFace::Bottom: return {{0, sy, 0}, {sx, sy, 0}, {0, sy, sz}, d4};
            case CubeFace::Right:
            case CubeFace::Left: return {{sx, 0, 0}, {sx, sy, 0}, {sx, 0, sz}, d4};
            default: return {{0, 0, sz}, {sx, 0, sz}, {0, sy, sz}, d4};
        }
    }
};

class SmoothLight {
public:
    // Each sample's colour is its light divided by 15 (BuildUtils::GetBlockColor), and the mean is
    // taken over those colours in the order P1, P2, P3 (P4). Summing the whole levels first and
    // dividing once gives a different last bit for one corner in four or five, so it is not done.
    // `window`: that of the chunk build under way, if any; used when it holds every sample.
    static engine::Color GetVertexColor(const Map& map, Vector3i pos, engine::Vector3 vertex, CubeFace face,
                                        const ChunkWindow* window = nullptr) {
        const CornerSamples s = CornerSamples::Of(vertex, face);
        if (window && window->ContainsWithNeighbours(pos)) {
            const std::size_t centre = window->IndexOf(pos);
            auto at = [&](Vector3i d) { return centre + static_cast<std::size_t>(ChunkWindow::Step(d)); };
            return Mean(*window, at(s.d1), at(s.d2), at(s.d3), at(s.d4));
        }
        auto block = [&](Vector3i d) { return Fraction(map.GetLightmap().GetLight(pos + d)); };
        auto sun = [&](Vector3i d) { return Fraction(map.GetSunLightmap().GetLight(pos + d)); };
        float b = block(s.d1) + block(s.d2) + block(s.d3);
        float l = sun(s.d1) + sun(s.d2) + sun(s.d3);
        if (!map.GetBlock(pos + s.d2).IsAlpha() && !map.GetBlock(pos + s.d3).IsAlpha()) {
            b /= 3.0f;
            l /= 3.0f;
        } else {
            b = (b + block(s.d4)) / 4.0f;
            l = (l + sun(s.d4)) / 4.0f;
        }
        return {b, b, b, l};
    }

    // The four corner lights of face `face` of the window cell `cell` as colour words, in the corner
    // order of the face's corners p0..p3: exactly VertexPacking::Color of what GetVertexColor gives
    // for each.
    static void FaceLight(const ChunkWindow& window, std::size_t cell, CubeFace face, std::uint32_t* out) {
        const FaceSteps& steps = faceSteps[static_cast<std::size_t>(face)];
        const std::size_t p1 = cell + static_cast<std::size_t>(steps.d1);
        const float b1 = Fraction(window.blockLight[p1]);
        const float s1 = Fraction(window.sunLight[p1]);
        for (int c = 0; c < 4; ++c) {
            const std::size_t p2 = p1 + static_cast<std::size_t>(steps.side2[c]);
            const std::size_t p3 = p1 + static_cast<std::size_t>(steps.side3[c]);
            float b = b1 + Fraction(window.blockLight[p2]) + Fraction(window.blockLight[p3]);
            float s = s1 + Fraction(window.sunLight[p2]) + Fraction(window.sunLight[p3]);
            if (!(window.kind[p2] & ChunkWindow::SEE_THROUGH) && !(window.kind[p3] & ChunkWindow::SEE_THROUGH)) {
                b /= 3.0f;
                s /= 3.0f;
            } else {
                const std::size_t p4 = p2 + static_cast<std::size_t>(steps.side3[c]);
                b = (b + Fraction(window.blockLight[p4])) / 4.0f;
                s = (s + Fraction(window.sunLight[p4])) / 4.0f;
            }
            out[c] = engine::VertexPacking::Light(b, s);
        }
    }

    static float Fraction(std::uint8_t level) { return fractions[level]; }

private:
    static engine::Color Mean(const ChunkWindow& w, std::size_t p1, std::size_t p2, std::size_t p3, std::size_t p4) {
        float b = Fraction(w.blockLight[p1]) + Fraction(w.blockLight[p2]) + Fraction(w.blockLight[p3]);
        float s = Fraction(w.sunLight[p1]) + Fraction(w.sunLight[p2]) + Fraction(w.sunLight[p3]);
        if (!(w.kind[p2] & ChunkWindow::SEE_THROUGH) && !(w.kind[p3] & ChunkWindow::SEE_THROUGH)) {
            b /= 3.0f;
            s /= 3.0f;
        } else {
            b = (b + Fraction(w.blockLight[p4])) / 4.0f;
            s = (s + Fraction(w.sunLight[p4])) / 4.0f;
        }
        return {b, b, b, s};
    }

    // Per face: the step to P1 (the same for its four corners), and per corner the steps from P1
    // to P2 and to P3 (P4 is P1 plus both).
    struct FaceSteps {
        std::ptrdiff_t d1;
        std::array<std::ptrdiff_t, 4> side2, side3;
    };
    static constexpr std::array<FaceSteps, 6> faceSteps = [] {
        std::array<FaceSteps, 6> table{};
        for (std::size_t f = 0; f < 6; ++f) {
            const CubeFace face = static_cast<CubeFace>(f);
            table[f].d1 = ChunkWindow::Step(CornerSamples::Of(CubeGeometry::vertices[f][0], face).d1);
            for (std::size_t c = 0; c < 4; ++c) {
                const CornerSamples s = CornerSamples::Of(CubeGeometry::vertices[f][c], face);
                if (ChunkWindow::Step(s.d1) != table[f].d1 || s.d2 + s.d3 - s.d1 != s.d4) throw "corner samples";
                table[f].side2[c] = ChunkWindow::Step(s.d2 - s.d1);
                table[f].side3[c] = ChunkWindow::Step(s.d3 - s.d1);
            }
        }
        return table;
    }();

    // level / 15 looked up: the very float the division gives, without a division per sample.
    static constexpr std::array<float, 256> fractions = [] {
        std::array<float, 256> table{};
        for (std::size_t level = 0; level < table.size(); ++level) table[level] = static_cast<float>(level) / 15.0f;
        return table;
    }();
};
