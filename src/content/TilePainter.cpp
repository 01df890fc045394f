/*
 * Paints 16 x 16 block tiles pixel by pixel from arithmetic and a position hash, keeping no state,
 * so equal arguments give equal tiles. Painters lay a base coat and then overwrite it with
 * details, which makes the order of passes part of the picture. The last argument of PixelNoise
 * and PixelHash is a seed: layers with different seeds look unrelated, while a shared seed repeats
 * the same pattern. Row 0 is the top of the tile. Set drops pixels outside the tile, and several
 * painters draw over the edge because of that; Get has no such check.
 */
#include "content/TilePainter.h"

#include <cmath>

namespace {

// Literals such as 7.5f, 8 and 15 in the painters assume this is 16, so changing the size means
// revisiting them.
constexpr int N = TileCanvas::SIZE;
constexpr Rgba kClear{0, 0, 0, 0};

// Each pixel the base colour moved up or down by up to `spread`.
TileCanvas Grain(Rgba base, int spread, uint32_t seed) {
    // With spread 10 the noise gives 0 to 20, less 10, so -10 to 10 evenly. One value moves all
    // three channels, which keeps the hue.
    TileCanvas tile;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            tile.Set(x, y, Shade(base, static_cast<int>(PixelNoise(x, y, seed) * (2 * spread + 1)) - spread));
    return tile;
}

// Scatters `colour` over about `share` of the pixels.
void Speckle(TileCanvas& tile, Rgba colour, float share, uint32_t seed) {
    // A share of 0.10 hits about 26 of the 256 pixels. The seed should differ from the one given
    // to Grain, or the specks would all land on its darkest pixels.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (PixelNoise(x, y, seed) < share) tile.Set(x, y, colour);
}

// Rows above `fromRow` are left as they were. The seed is fixed, so the dirt in GrassSide matches
// Dirt pixel for pixel.
void PaintDirt(TileCanvas& tile, int fromRow) {
    const Rgba base{134, 96, 67, 255};
    for (int y = fromRow; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            // One value picks both tone and detail: crumbs replace what would be the darkest
            // pixels and pebbles the lightest.
            const float n = PixelNoise(x, y, 11);
            Rgba c = Shade(base, static_cast<int>(n * 17) - 8);
            if (n < 0.10f) c = {104, 74, 50, 255};          // dark crumbs
            else if (n > 0.94f) c = {160, 122, 88, 255};    // pale pebbles
            tile.Set(x, y, c);
        }
    }
}

// Irregular stones: every pixel belongs to the nearest of a few centres, shaded per stone, with
// dark mortar where two stones meet.
TileCanvas Stones(int count, Rgba base, Rgba mortar, uint32_t seed) {
    struct Centre { float x, y; int shade; };
    // Room for 12 centres, so `count` must not exceed 12; Gravel uses them all.
    std::array<Centre, 12> centres{};
    // Noise rows 0, 1 and 2 supply a centre's x, y and shade, the shade running from -20 to 19.
    for (int i = 0; i < count; ++i)
        centres[static_cast<std::size_t>(i)] = {PixelNoise(i, 0, seed) * N, PixelNoise(i, 1, seed) * N,
                                                static_cast<int>(PixelNoise(i, 2, seed) * 40) - 20};
    TileCanvas tile;
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            float best = 1e9f, second = 1e9f;
            int shade = 0;
            for (int i = 0; i < count; ++i) {
                const Centre& c = centres[static_cast<std::size_t>(i)];
                // Wrapped distance, so the tile repeats without seams.
                float dx = std::fabs(x + 0.5f - c.x), dy = std::fabs(y + 0.5f - c.y);
                // A pixel at 0.5 and a centre at 15 are 14.5 apart inside the tile but 1.5 apart
                // across the edge, and the shorter way counts.
                dx = std::min(dx, N - dx);
                dy = std::min(dy, N - dy);
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d < best) {
                    // The old nearest becomes the runner-up; without this step the mortar test
                    // below would compare against the wrong stone.
                    second = best;
                    best = d;
                    shade = c.shade;
                } else if (d < second) {
                    second = d;
                }
            }
            // On the border between two stones both distances are equal, and the difference grows
            // on either side, so a small threshold leaves a thin line.
            if (second - best < 1.0f) {
                tile.Set(x, y, Shade(mortar, static_cast<int>(PixelNoise(x, y, seed + 1) * 10) - 5));
            } else {
                // Pixels close to a centre are lighter, which makes the stone look rounded.
                const int highlight = best < 1.5f ? 18 : 0;
                tile.Set(x, y, Shade(base, shade + highlight + static_cast<int>(PixelNoise(x, y, seed + 2) * 12) - 6));
            }
        }
    }
    return tile;
}

}  // namespace

TileCanvas TilePainter::Dirt() {
    TileCanvas tile;
    PaintDirt(tile, 0);
    return tile;
}

TileCanvas TilePainter::GrassTop() {
    TileCanvas tile = Grain({95, 159, 53, 255}, 10, 21);
    // Blades: a bright tip over a darker foot, scattered across the tile.
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const float n = PixelNoise(x, y, 22);
            // The foot goes into the row below, which is visited later and may paint over it with
            // its own tip or dark pixel. On the last row the foot falls outside and is dropped.
            if (n < 0.12f) {
                tile.Set(x, y, {128, 194, 76, 255});
                tile.Set(x, y + 1, {70, 126, 40, 255});
            } else if (n > 0.93f) {
                tile.Set(x, y, {78, 138, 44, 255});
            }
        }
    }
    return tile;
}

TileCanvas TilePainter::GrassSide() {
    TileCanvas tile;
    PaintDirt(tile, 0);
    // Copying from the finished top keeps the green of both faces the same along the upper edge.
    const TileCanvas top = GrassTop();
    for (int x = 0; x < N; ++x) {
        const int depth = 2 + static_cast<int>(PixelHash(x, 0, 31) % 3);   // 2 to 4 rows of green
        for (int y = 0; y < depth; ++y) tile.Set(x, y, top.Get(x, y));
        // `depth` is the first dirt row, so about one column in four gets one more, darker, green
        // pixel.
        if (PixelHash(x, 1, 31) % 4 == 0) tile.Set(x, depth, Shade(top.Get(x, depth), -25));   // a drip
    }
    return tile;
}

TileCanvas TilePainter::Stone() {
    TileCanvas tile = Grain({125, 125, 125, 255}, 8, 41);
    Speckle(tile, {98, 98, 100, 255}, 0.10f, 42);
    Speckle(tile, {152, 152, 150, 255}, 0.06f, 43);
    // A couple of short dark cracks.
    for (int i = 0; i < 2; ++i) {
        // A crack starts anywhere, moves right one pixel a step and drifts up, down or level. One
        // that starts near an edge is cut short there.
        int x = static_cast<int>(PixelHash(i, 0, 44) % N), y = static_cast<int>(PixelHash(i, 1, 44) % N);
        for (int step = 0; step < 4; ++step) {
            tile.Set(x, y, {88, 88, 90, 255});
            x += 1;
            y += static_cast<int>(PixelHash(i, step, 45) % 3) - 1;
        }
    }
    return tile;
}

TileCanvas TilePainter::Sand() {
    TileCanvas tile = Grain({219, 207, 163, 255}, 6, 51);
    // Dark grains first, pale ones second, so a pixel picked by both ends up pale.
    Speckle(tile, {196, 182, 136, 255}, 0.12f, 52);
    Speckle(tile, {235, 226, 190, 255}, 0.05f, 53);
    return tile;
}

TileCanvas TilePainter::Snow() {
    // The small spread keeps blue at 253 or less, so no channel is clamped and the cool tint
    // survives.
    TileCanvas tile = Grain({240, 244, 250, 255}, 3, 61);
    Speckle(tile, {218, 228, 242, 255}, 0.10f, 62);
    return tile;
}

TileCanvas TilePainter::Ice() {
    TileCanvas tile = Grain({150, 192, 240, 255}, 6, 71);
    // Long pale cracks running diagonally.
    for (int i = 0; i < 3; ++i) {
        int x = static_cast<int>(PixelHash(i, 0, 72) % N);
        for (int y = 0; y < N; ++y) {
            // About a fifth of the crack is skipped, which breaks up the line; x still advances,
            // so the rest stays on the diagonal.
            if (PixelNoise(x, y, 73) < 0.8f) tile.Set(x, y, {214, 234, 252, 255});
            // Sixteen steps bring x back to its start, so a crack runs on into the same tile
            // placed below.
            x = (x + 1) % N;
        }
    }
    return tile;
}

// Nine centres give stones of about 28 pixels each, mortar included; Gravel's twelve give about
// 21, with less contrast between stone and gap.
TileCanvas TilePainter::Cobblestone() { return Stones(9, {128, 128, 126, 255}, {72, 72, 74, 255}, 81); }

TileCanvas TilePainter::Gravel() { return Stones(12, {132, 124, 118, 255}, {92, 86, 82, 255}, 85); }

TileCanvas TilePainter::StoneBricks() {
    TileCanvas tile = Grain({122, 122, 122, 255}, 6, 87);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            // Bricks are 16 wide and 8 high. The lower course shifts by 8, moving its upright
            // joint from column 15 to column 7.
            const int offset = (y / 8) % 2 == 0 ? 0 : 8;
            // Mortar is tested before the lit edge, so it wins where the two cross.
            if (y % 8 == 7 || (x + offset) % 16 == 15) tile.Set(x, y, {82, 82, 84, 255});        // mortar
            else if (y % 8 == 0 || (x + offset) % 16 == 0) tile.Set(x, y, {146, 146, 146, 255});   // lit edge
        }
    }
    return tile;
}

TileCanvas TilePainter::Planks() {
    const Rgba wood{180, 140, 90, 255};
    TileCanvas tile;
    for (int y = 0; y < N; ++y) {
        const int board = y / 4;
        // One joint column for each four-row board, hashed from the board's number so that the
        // joints do not line up by design.
        const int joint = static_cast<int>(PixelHash(board, 0, 91) % N);
        for (int x = 0; x < N; ++x) {
            // Dividing x by 3 stretches the noise into streaks three pixels long along the grain.
            // Even boards are 4 lighter and odd ones 6 darker, which sets neighbours apart.
            Rgba c = Shade(wood, static_cast<int>(PixelNoise(x / 3, y, 92) * 14) - 7 + (board % 2 ? -6 : 4));
            if (y % 4 == 3) c = {122, 92, 56, 255};                  // gap under each board
            else if (x == joint) c = {138, 104, 64, 255};             // butt joint
            else if (PixelNoise(x, y, 93) < 0.05f) c = Shade(wood, -28);   // knots in the grain
            tile.Set(x, y, c);
        }
    }
    return tile;
}

TileCanvas TilePainter::Brick() {
    const Rgba mortar{186, 176, 164, 255};
    TileCanvas tile;
    for (int y = 0; y < N; ++y) {
        const int course = y / 4;
        // Bricks are 8 wide and 4 high: upright joints fall on columns 7 and 15 in even courses
        // and on 3 and 11 in odd ones.
        const int offset = course % 2 == 0 ? 0 : 4;
        for (int x = 0; x < N; ++x) {
            if (y % 4 == 3 || (x + offset) % 8 == 7) {
                tile.Set(x, y, Shade(mortar, static_cast<int>(PixelNoise(x, y, 101) * 10) - 5));
            } else {
                // Numbers the bricks so that each has one tone throughout. At x = 9, y = 5 the
                // course is 1 and the number (13 / 8) * 7 + 1 = 8; courses stay below 7, so
                // numbers never clash.
                const int brick = ((x + offset) / 8) * 7 + course;
                const int tone = static_cast<int>(PixelNoise(brick, 0, 102) * 30) - 15;
                tile.Set(x, y, Shade({150, 62, 46, 255}, tone + static_cast<int>(PixelNoise(x, y, 103) * 12) - 6));
            }
        }
    }
    return tile;
}

TileCanvas TilePainter::WoodSide(const BarkColours& colours, uint32_t seed) {
    TileCanvas tile;
    for (int x = 0; x < N; ++x) {
        // Decided per column, not per pixel, so a groove runs the full height; about one column in
        // four is one.
        const bool groove = PixelHash(x, 0, seed) % 4 == 0;
        for (int y = 0; y < N; ++y) {
            Rgba c = groove ? colours.groove : colours.bark;
            // Halving y makes the flecks two pixels tall. The painter uses `seed`, `seed + 1` and
            // `seed + 2`, so barks with neighbouring seeds share some patterns.
            c = Shade(c, static_cast<int>(PixelNoise(x, y / 2, seed + 1) * 16) - 8);
            if (!groove && PixelNoise(x, y, seed + 2) < 0.07f) c = colours.groove;   // breaks in the bark
            tile.Set(x, y, c);
        }
    }
    return tile;
}

TileCanvas TilePainter::WoodTop(const BarkColours& colours) {
    TileCanvas tile;
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const float dx = x - 7.5f, dy = y - 7.5f;
            // Mixes square and round distance into rings shaped like rounded squares. Pixel (7, 7)
            // gives 0.58, ring 0, light; (6, 7) gives 1.53, ring 1, dark.
            const float d = std::max(std::fabs(dx), std::fabs(dy)) * 0.6f + std::sqrt(dx * dx + dy * dy) * 0.4f;
            Rgba c;
            if (x == 0 || y == 0 || x == N - 1 || y == N - 1) c = colours.bark;   // bark round the cut
            else c = static_cast<int>(d) % 2 == 0 ? colours.ringLight : colours.ringDark;
            tile.Set(x, y, Shade(c, static_cast<int>(PixelNoise(x, y, 111) * 8) - 4));
        }
    }
    return tile;
}

TileCanvas TilePainter::Lamp(Rgba glow, Rgba rim) {
    TileCanvas tile;
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const float dx = x - 7.5f, dy = y - 7.5f;
            // The glow fades from the middle outwards and is capped at 1, since a corner lies 10.6
            // from the centre.
            const float t = std::min(1.0f, std::sqrt(dx * dx + dy * dy) / 9.0f);
            Rgba c = Mix(Shade(glow, 30), glow, t);
            // The frame is tested first, so the cross bars stop at it.
            if (x == 0 || y == 0 || x == N - 1 || y == N - 1) c = rim;           // the frame
            else if (x == 7 || x == 8 || y == 7 || y == 8) c = Shade(rim, 25);   // the cross bars
            tile.Set(x, y, c);
        }
    }
    return tile;
}

TileCanvas TilePainter::CactusSide() {
    TileCanvas tile = Grain({82, 140, 52, 255}, 6, 121);
    for (int y = 0; y < N; ++y) {
        for (int x : {1, 5, 10, 14}) tile.Set(x, y, {58, 108, 36, 255});   // ribs
        // Spines fall on rows 1, 5, 9 and 13, in columns free of ribs; a period of 4 divides 16,
        // so stacked cactus blocks continue the rhythm.
        if (y % 4 == 1)
            for (int x : {3, 8, 12}) tile.Set(x, y, {226, 222, 182, 255});   // spines
    }
    return tile;
}

TileCanvas TilePainter::CactusTop() {
    TileCanvas tile;
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            // Two radii, 3 and 6, split the top into a pale core, a middle ring and a dark outside
            // that fills the corners.
            const float d = std::sqrt((x - 7.5f) * (x - 7.5f) + (y - 7.5f) * (y - 7.5f));
            Rgba c = d < 3.0f ? Rgba{150, 196, 92, 255} : d < 6.0f ? Rgba{104, 160, 62, 255} : Rgba{74, 126, 44, 255};
            tile.Set(x, y, Shade(c, static_cast<int>(PixelNoise(x, y, 131) * 10) - 5));
        }
    }
    return tile;
}

TileCanvas TilePainter::Leaves(Rgba base, uint32_t seed) {
    TileCanvas tile;
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const float n = PixelNoise(x, y, seed);
            if (n < 0.22f) {
                // A gap to see the sky through from close by; far off, where the canopy is drawn
                // without the leaves inside it, it is kept and shows the darker leaves deeper in.
                Rgba gap = Shade(base, -56);
                // Shade keeps the alpha of `base`, so the gap's own alpha has to be written
                // afterwards.
                gap.a = kLeafGapAlpha;
                tile.Set(x, y, gap);
            } else {
                // The same `n` sorts the leaves: above 0.85 bright, 0.22 to 0.35 dark, and a
                // second noise varies those between by up to 10 either way.
                const int shade = n > 0.85f ? 28 : n < 0.35f ? -30 : static_cast<int>(PixelNoise(x, y, seed + 1) * 20) - 10;
                tile.Set(x, y, Shade(base, shade));
            }
        }
    }
    return tile;
}

TileCanvas TilePainter::Glass() {
    TileCanvas tile;
    tile.Fill(kClear);
    // Top and left are light, bottom and right 30 darker, as if lit from the upper left. The last
    // pass leaves the top-right and bottom-left corners light.
    for (int i = 0; i < N; ++i) {
        const Rgba frame{196, 220, 232, 255};
        tile.Set(i, 0, frame);
        tile.Set(i, N - 1, Shade(frame, -30));
        tile.Set(0, i, frame);
        tile.Set(N - 1, i, Shade(frame, -30));
    }
    // Glints: short diagonal streaks, faintly white.
    for (int i = 0; i < 4; ++i) {
        tile.Set(3 + i, 6 - i, {255, 255, 255, 150});
        tile.Set(9 + i, 12 - i, {255, 255, 255, 110});
    }
    tile.Set(11, 3, {255, 255, 255, 130});
    return tile;
}

TileCanvas TilePainter::Flower(Rgba petal, Rgba heart, uint32_t seed) {
    TileCanvas tile;
    tile.Fill(kClear);
    const Rgba stem{62, 128, 40, 255};
    // The stem steps from column 7 to 8 below row 11, a slight bend. Its top is covered later by
    // the blossom, which is why it is drawn first.
    for (int y = 7; y < N; ++y) tile.Set(y > 11 ? 8 : 7, y, stem);
    const Rgba leaf = Shade(stem, 22);
    for (auto [x, y] : {std::array{4, 10}, {5, 10}, {6, 11}, {9, 13}, {10, 12}, {11, 12}}) tile.Set(x, y, leaf);
    // Five round petals around a two-by-two heart, darker towards their rims.
    constexpr float cx = 7.5f, cy = 4.5f;
    // Petal centres lie 2.7 from (8, 5) and reach 1.8 further, so this box holds the whole
    // blossom.
    for (int y = 0; y <= 9; ++y) {
        for (int x = 2; x <= 13; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            float nearest = 1e9f;
            for (int i = 0; i < 5; ++i) {
                // Starts at -90 degrees, which is up because y grows downwards, and goes on by 72
                // degrees a petal.
                const float angle = -1.5708f + i * 1.2566f;
                const float dx = px - (cx + 0.5f + 2.7f * std::cos(angle)), dy = py - (cy + 0.5f + 2.7f * std::sin(angle));
                nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
            }
            if (nearest <= 1.8f) {
                const int rim = nearest > 1.2f ? -35 : 0;
                tile.Set(x, y, Shade(petal, rim + static_cast<int>(PixelNoise(x, y, seed) * 16) - 8));
            }
        }
    }
    // Drawn last so the heart lies over the petals' inner ends.
    for (int y = 4; y <= 5; ++y)
        for (int x = 7; x <= 8; ++x) tile.Set(x, y, Shade(heart, (x + y) % 2 ? -15 : 10));
    return tile;
}

TileCanvas TilePainter::TallGrass() {
    TileCanvas tile;
    tile.Fill(kClear);
    for (int blade = 0; blade < 7; ++blade) {
        // Roots are spaced two pixels apart with up to 1.5 of jitter, so they start between 1.5
        // and 15.
        float x = 1.5f + blade * 2.0f + PixelNoise(blade, 0, 141) * 1.5f;
        const int height = 6 + static_cast<int>(PixelHash(blade, 1, 141) % 9);
        // At most a quarter pixel per row either way. A tall blade can lean past the edge, where
        // Set drops it.
        const float lean = (PixelNoise(blade, 2, 141) - 0.5f) * 0.5f;
        for (int step = 0; step < height; ++step) {
            const int y = N - 1 - step;
            // Brightens by 4 a row from the ground up: the foot starts at -14, and step 13 of the
            // tallest blade at +38, before the noise.
            const Rgba c = Shade({88, 152, 50, 255}, step * 4 - 14 + static_cast<int>(PixelNoise(blade, step, 142) * 10));
            tile.Set(static_cast<int>(x), y, c);
            x += lean;
        }
    }
    return tile;
}

TileCanvas TilePainter::Water() {
    TileCanvas tile;
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            // Whole waves across the tile, so neighbouring water cells join without a seam.
            constexpr float turn = 6.2831853f / N;
            // The sum lies between -2 and 2, so it shifts the colour by at most 16 either way.
            const float wave = std::sin((2 * x + y) * turn) + std::sin((x - 3 * y) * turn);
            Rgba c = Shade({44, 96, 204, 168}, static_cast<int>(wave * 8) + static_cast<int>(PixelNoise(x, y, 151) * 8) - 4);
            // Only where both sines are near their peaks together; crests are also a little less
            // transparent, 180 against 168.
            if (wave > 1.5f) c = {110, 158, 234, 180};   // ripple crests
            tile.Set(x, y, c);
        }
    }
    return tile;
}
