/*
 * Draws three round icons pixel by pixel, carrying one, two and three gold stars on a ringed disc.
 * Make places the stars, then sorts four samples per pixel into ring, fill, outline or gold with
 * the help of InStar, and blends them into one colour and an alpha. Pixels outside the disc keep
 * the transparent black the texture starts with.
 */
#include "content/StageIcons.h"

#include <cmath>

#include "engine/math/Maths.h"

namespace {

// Inside a five-pointed star of outer radius r centred at (cx, cy).
bool InStar(float x, float y, float cx, float cy, float r) {
    const float dx = x - cx, dy = y - cy;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d > r) return false;
    const float a = std::atan2(dx, dy);   // 0 = straight up
    const float sector = 2.0f * engine::Maths::PI / 5.0f;
    // Folds the angle onto the nearest point of the star, giving 0 to 36 degrees. Ten added
    // sectors keep the fmod argument positive. For 80 degrees, 80 + 720 + 36 leaves 44 after
    // division by 72, so the result is 8, the distance from the point at 72.
    const float local = std::fabs(std::fmod(a + 10.0f * sector + sector / 2.0f, sector) - sector / 2.0f);
    // Between a point (local 0, radius r) and a notch (local sector/2, radius 0.45 r).
    const float inner = 0.45f * r;
    const float t = local / (sector / 2.0f);
    const float px = 0.0f, py = r, nx = inner * std::sin(sector / 2.0f), ny = inner * std::cos(sector / 2.0f);
    (void)t;
    // The edge from the point (px, py) to the notch (nx, ny) in the sector's own frame.
    const float lx = d * std::sin(local), ly = d * std::cos(local);
    // The sign tells the side of the edge. At the centre it is -nx * r, which is negative, so zero
    // or less means inside.
    const float cross = (nx - px) * (ly - py) - (ny - py) * (lx - px);
    return cross <= 0.0f;
}

}  // namespace

namespace StageIcons {

std::array<engine::Sprite, 3> Make() {
    std::array<engine::Sprite, 3> icons;
    const engine::Color32 ring{24, 22, 30, 255}, fill{62, 70, 104, 255}, gold{255, 206, 64, 255}, black{16, 14, 18, 255};
    for (int stage = 0; stage < 3; ++stage) {
        auto picture = std::make_shared<engine::Texture2D>(kSize, kSize, engine::Color32{0, 0, 0, 0});
        picture->name = "stage " + std::to_string(stage);
        picture->mipmaps = false;
        picture->filterMode = engine::FilterMode::Bilinear;
        const int stars = stage + 1;
        const float c = kSize * 0.5f;
        const float starR = stars == 1 ? 26.0f : stars == 2 ? 20.0f : 17.0f;
        float centres[3][2] = {};
        for (int s = 0; s < stars; ++s) {
            const float spread = stars == 1 ? 0.0f : stars == 2 ? 17.0f : 26.0f;
            // Runs from -1 to 1 across the row: two stars sit 17 either side of the middle, three
            // at -26, 0 and 26. A single star is handled apart, as stars - 1 would divide by zero.
            const float t = stars == 1 ? 0.0f : static_cast<float>(s) / static_cast<float>(stars - 1) * 2.0f - 1.0f;
            centres[s][0] = c + t * spread;
            centres[s][1] = c + (stars == 3 && s == 1 ? 8.0f : -2.0f);
        }
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Four samples a pixel, for smooth edges.
                int counts[4] = {0, 0, 0, 0};   // ring, fill, outline, gold
                int covered = 0;
                for (int sy = 0; sy < 2; ++sy)
                    for (int sx = 0; sx < 2; ++sx) {
                        const float px = static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(sx);
                        const float py = static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(sy);
                        const float d = std::hypot(px - c, py - c);
                        if (d > c - 1.0f) continue;
                        ++covered;
                        int kind = d > c - 7.0f ? 0 : 1;
                        for (int s = 0; s < stars; ++s) {
                            // Gold beats outline whatever the order of the stars, so the outline
                            // of one never cuts into its neighbour.
                            if (InStar(px, py, centres[s][0], centres[s][1], starR)) kind = 3;
                            else if (kind != 3 && InStar(px, py, centres[s][0], centres[s][1], starR + 4.0f)) kind = 2;
                        }
                        ++counts[kind];
                    }
                // Also keeps the divisions below from dividing by zero.
                if (!covered) continue;
                const engine::Color32 colours[4] = {ring, fill, black, gold};
                float rgb[3] = {0, 0, 0};
                for (int k = 0; k < 4; ++k) {
                    rgb[0] += static_cast<float>(colours[k].r * counts[k]);
                    rgb[1] += static_cast<float>(colours[k].g * counts[k]);
                    rgb[2] += static_cast<float>(colours[k].b * counts[k]);
                }
                // The colour is averaged over the covered samples only, so edges fade through
                // alpha without darkening: two covered samples give alpha 127. Two ring and two
                // gold samples give a red of (48 + 510) / 4, cut to 139.
                picture->SetPixel(x, y, {static_cast<std::uint8_t>(rgb[0] / covered), static_cast<std::uint8_t>(rgb[1] / covered),
                                         static_cast<std::uint8_t>(rgb[2] / covered), static_cast<std::uint8_t>(255 * covered / 4)});
            }
        }
        picture->Apply();
        icons[static_cast<std::size_t>(stage)].texture = picture;
    }
    return icons;
}

}  // namespace StageIcons
