// The three shader programs of the world drawing and the sky's, compiled once per context, and the
// uniform locations the renderer sets. Vertex attributes: 0 position, 1 normal, 2 texture
// coordinate, 3 colour; the sky has none (SkyTriangle).
#pragma once

#include "engine/render/Material.h"
#include "engine/render/ShaderDialect.h"

#include <array>
#include <optional>
#include <string>

namespace engine {

struct GLProgram {
    unsigned id = 0;
    int model = -1, viewProjection = -1;
    int mainTexture = -1, tint = -1, alphaCutoff = -1, farAlphaCutoff = -1, nearDetail = -1;
    int ambientSky = -1, ambientEquator = -1, ambientGround = -1, blockTint = -1;
    int skyColor = -1, horizonColor = -1, fogStart = -1, fogEnd = -1, eye = -1;
    int boxMin = -1, boxSize = -1;
    int screenToSky = -1;
};

class GLPrograms {
public:
    // Nothing when a shader fails (reported). Without a dialect: the one of the current context.
    static std::optional<GLPrograms> Compile();
    static std::optional<GLPrograms> Compile(ShaderDialect dialect);
    // One more program of the same kind, for a drawer of its own (the GUI's); nothing when it fails
    // (reported). Sources in the desktop dialect, turned into the current context's.
    static std::optional<GLProgram> LinkOne(const std::string& vertex, const std::string& fragment);
    void Destroy();
    const GLProgram& For(ShaderKind kind) const { return programs_[static_cast<int>(kind)]; }
    const GLProgram& Sky() const { return sky_; }
    const GLProgram& Box() const { return box_; }   // a box's depth only, for occlusion tests

private:
    std::array<GLProgram, 3> programs_{};
    GLProgram sky_{};
    GLProgram box_{};
};

}  // namespace engine
