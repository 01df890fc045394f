/*
 * Turns GLSL text into linked programs with their uniform locations looked up. The sources for the
 * world and the sky are kept in pieces, a header with the #version line, shared functions and a
 * main, which Compile joins. Link passes both stages through CompileStage, which rewrites them for
 * the wanted dialect, then links them and asks for the locations. A failure is logged and comes
 * back as nothing, and Compile first deletes the programs it had already made. A GL context must
 * be current throughout.
 */
#include "engine/render/GLPrograms.h"

#include "engine/core/Debug.h"
#include "engine/render/ShaderDialect.h"

#include <epoxy/gl.h>

#include <string>

namespace engine {

namespace {

// The sky in a direction: the horizon colour at and below the horizon, the sky colour overhead.
constexpr const char* kSkyColor = R"(
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
vec3 SkyColor(vec3 direction) {
    float up = clamp(normalize(direction).y, 0.0, 1.0);
    return mix(uHorizonColor, uSkyColor, sqrt(up));
}
)";

// The fog fades into the sky behind each vertex; worked out per vertex, as faces are small.
constexpr const char* kVertexInputs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out float vDistance;
out vec3 vFogColor;
out vec3 vLight;
)";

// For the lit and unlit programs. It leaves vLight unwritten, so a fragment main paired with it
// must not read that input; the block vertex main in turn leaves vNormal and vColor unwritten.
constexpr const char* kVertexMain = R"(
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 fromEye = world.xyz - uEye;
    vFogColor = SkyColor(fromEye);
    vNormal = normalize(mat3(uModel) * aNormal);
    vUV = aUV;
    vColor = aColor;
    vDistance = length(fromEye);   // the view turns and moves, it does not stretch
    gl_Position = uViewProjection * world;
}
)";

// A block face's light is worked out at its corners and blended across it: its normal is the same
// at every corner, and its corner light is what the build blended already, so per pixel there is
// only the texture and the fog left.
constexpr const char* kBlockVertexMain = R"(
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uBlockTint;
// Faces turned away from the sky are darker, the two kinds of wall by different amounts, so that a
// step, a wall and a terrace read in depth without shadows: top 1, walls along z 0.74, walls
// along x 0.6, undersides 0.45.
float FaceShade(vec3 n) {
    return n.y > 0.5 ? 1.0 : n.y < -0.5 ? 0.45 : mix(0.6, 0.74, abs(n.z));
}
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 fromEye = world.xyz - uEye;
    vFogColor = SkyColor(fromEye);
    float block = aColor.r;   // block light / 15
    float sun = aColor.a;     // sun light / 15
    // The sky's ambient colour tints sun light; the ground's keeps the darkest caves from pure black.
    // The sun light is bent down (a power above one) so a corner shaded by its neighbours, whose
    // light is the mean of fewer lit cells, reads clearly darker than the open face beside it.
    vec3 daylight = pow(sun, 1.6) * min(uAmbientSky * 1.5, vec3(1.0));
    vec3 light = max(daylight, block * uBlockTint) + 0.05 * uAmbientGround;
    vLight = light * FaceShade(normalize(mat3(uModel) * aNormal));
    vUV = aUV;
    vDistance = length(fromEye);
    gl_Position = uViewProjection * world;
}
)";

// Shared by the three world programs, so its inputs must match the outputs of kVertexInputs in
// name and type. A uniform that one of the mains does not use simply has no location in that
// program.
constexpr const char* kCommonFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in float vDistance;
in vec3 vFogColor;
in vec3 vLight;
uniform sampler2D uMainTexture;
uniform vec4 uTint;
uniform float uAlphaCutoff;
uniform float uFarAlphaCutoff;
uniform float uNearDetail;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
)";

// Fog is a straight ramp: with start 60 and end 100, a point 80 away is half sky colour. The floor
// of 0.0001 avoids dividing by zero when start and end are equal. Albedo drops pixels below the
// cutoff, and beyond uNearDetail it uses the far cutoff instead, so the two distances can keep
// different amounts of a see-through texture.
constexpr const char* kCommonFunctions = R"(
vec3 Ambient(vec3 n) {
    return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
}
vec3 Fog(vec3 color) {
    float f = clamp((vDistance - uFogStart) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);
    return mix(color, vFogColor, f);
}
vec4 Albedo() {
    vec4 albedo = texture(uMainTexture, vUV) * uTint;
    if (albedo.a < (vDistance > uNearDetail ? uFarAlphaCutoff : uAlphaCutoff)) discard;
    return albedo;
}
)";

// Light goes on before fog, so a distant face fades to the sky colour however dark it is. Alpha is
// left as the texture and tint give it, for blending.
constexpr const char* kBlockMain = R"(
void main() {
    vec4 albedo = Albedo();
    fragColor = vec4(Fog(albedo.rgb * vLight), albedo.a);
}
)";

// An upward normal gets 0.55 of the sky ambient plus about 0.47 from the sun, whose normalised
// direction has a y of about 0.94. A normal turned away from the sun gets the ambient part alone.
// The sum is capped at 1 so that light cannot brighten a texture beyond its own colour.
constexpr const char* kLitMain = R"(
void main() {
    vec4 albedo = Albedo();
    vec3 n = normalize(vNormal);
    // Ambient light from around plus a high sun, so round shapes read as round.
    float sunFacing = max(dot(n, normalize(vec3(0.3, 1.0, -0.2))), 0.0);
    vec3 light = min(0.55 * Ambient(n) + vec3(0.5 * sunFacing), vec3(1.0));
    fragColor = vec4(Fog(albedo.rgb * light), albedo.a);
}
)";

// No light and no fog: the renderer relies on this when it keeps unlit meshes that lie past the
// fog's end. The cutoff is tested before the vertex colour is multiplied in, so a faint vertex
// alpha fades a pixel but does not discard it.
constexpr const char* kUnlitMain = R"(
void main() {
    vec4 albedo = Albedo() * vColor;
    fragColor = albedo;
}
)";

// The sky (SkyTriangle): one triangle over the screen, at the far plane, whose corners carry their
// directions around the eye; the directions of the pixels between are blended exactly from them.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uScreenToSky;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uScreenToSky * vec4(corner, 1.0, 1.0);
    vDirection = far.xyz / far.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Kept apart from the main because SkyColor is pasted between them: #version has to come first,
// and GLSL needs a function declared before it is called.
constexpr const char* kSkyFragmentInputs = R"(#version 330 core
in vec3 vDirection;
out vec4 fragColor;
)";

// The blended direction need not be of unit length, as SkyColor normalises it.
constexpr const char* kSkyFragmentMain = R"(
void main() {
    fragColor = vec4(SkyColor(vDirection), 1.0);
}
)";

// A box between two corners, whose pixels only count (OcclusionTests): no colour is written.
constexpr const char* kBoxVertex = R"(#version 330 core
layout(location = 0) in vec3 aCorner;
uniform mat4 uViewProjection;
uniform vec3 uBoxMin;
uniform vec3 uBoxSize;
void main() {
    gl_Position = uViewProjection * vec4(uBoxMin + aCorner * uBoxSize, 1.0);
}
)";

// Nothing is discarded here, so coverage and the depth test alone decide which of the box's pixels
// count.
constexpr const char* kBoxFragment = R"(#version 330 core
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Gives the shader's name, or 0 on failure, a value GL does not hand out for a real shader, so
// callers can test it like a bool.
unsigned CompileStage(GLenum stage, const std::string& glsl330, ShaderDialect dialect) {
    unsigned shader = glCreateShader(stage);
    const std::string source = ForDialect(glsl330, dialect);
    // Points into `source`, which must stay alive until glShaderSource has copied the text.
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Debug::LogWarning("shader did not compile: ", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The caller owns the program in the result and has to delete it; GLProgram is a plain record and
// frees nothing by itself.
std::optional<GLProgram> Link(const std::string& vertexSource, const std::string& fragmentSource,
                              ShaderDialect dialect) {
    unsigned vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, dialect);
    unsigned fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, dialect);
    if (!vertex || !fragment) return std::nullopt;
    GLProgram p;
    p.id = glCreateProgram();
    glAttachShader(p.id, vertex);
    glAttachShader(p.id, fragment);
    glLinkProgram(p.id);
    // An attached shader is only marked for deletion, so the program stays whole and the shaders
    // go when it does, also on the failure path below.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    int ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        Debug::LogWarning("shader program did not link: ", log);
        glDeleteProgram(p.id);
        return std::nullopt;
    }
    // A uniform the linked program does not use gives -1, and glUniform calls ignore that
    // location. The renderer can therefore send the same set of values to each world program
    // without asking which of them it has.
    auto at = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
    p.model = at("uModel");
    p.viewProjection = at("uViewProjection");
    p.mainTexture = at("uMainTexture");
    p.tint = at("uTint");
    p.alphaCutoff = at("uAlphaCutoff");
    p.farAlphaCutoff = at("uFarAlphaCutoff");
    p.nearDetail = at("uNearDetail");
    p.ambientSky = at("uAmbientSky");
    p.ambientEquator = at("uAmbientEquator");
    p.ambientGround = at("uAmbientGround");
    p.blockTint = at("uBlockTint");
    p.skyColor = at("uSkyColor");
    p.horizonColor = at("uHorizonColor");
    p.eye = at("uEye");
    p.fogStart = at("uFogStart");
    p.fogEnd = at("uFogEnd");
    p.boxMin = at("uBoxMin");
    p.boxSize = at("uBoxSize");
    p.screenToSky = at("uScreenToSky");
    return p;
}

}  // namespace

std::optional<GLPrograms> GLPrograms::Compile() { return Compile(CurrentShaderDialect()); }

// The new program is not kept in any GLPrograms, so Destroy does not reach it: whoever asked for
// it deletes it.
std::optional<GLProgram> GLPrograms::LinkOne(const std::string& vertex, const std::string& fragment) {
    return Link(vertex, fragment, CurrentShaderDialect());
}

std::optional<GLPrograms> GLPrograms::Compile(ShaderDialect dialect) {
    GLPrograms made;
    // The order must follow the values of ShaderKind, since For uses the kind as an index into
    // programs_. The vertex mains below go by the same index.
    const char* mains[] = {kBlockMain, kLitMain, kUnlitMain};
    const char* vertexMains[] = {kBlockVertexMain, kVertexMain, kVertexMain};
    for (int i = 0; i < 3; ++i) {
        // The header piece comes first for its #version line, and SkyColor comes before the vertex
        // main that calls it.
        auto program = Link(std::string(kVertexInputs) + kSkyColor + vertexMains[i],
                            std::string(kCommonFragment) + kCommonFunctions + mains[i], dialect);
        if (!program) {
            // Programs not reached yet still have id 0, which Destroy skips, so this frees just
            // what was linked so far.
            made.Destroy();
            return std::nullopt;
        }
        made.programs_[static_cast<std::size_t>(i)] = *program;
    }
    auto sky = Link(kSkyVertex, std::string(kSkyFragmentInputs) + kSkyColor + kSkyFragmentMain, dialect);
    if (!sky) {
        made.Destroy();
        return std::nullopt;
    }
    made.sky_ = *sky;
    auto box = Link(kBoxVertex, kBoxFragment, dialect);
    if (!box) {
        made.Destroy();
        return std::nullopt;
    }
    made.box_ = *box;
    return made;
}

// Copies of a GLPrograms share the same GL names, so only one of them may be destroyed. Clearing
// each record puts its id back to 0, which makes a second call on the same object do nothing.
void GLPrograms::Destroy() {
    for (GLProgram& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
        p = {};
    }
    if (sky_.id) glDeleteProgram(sky_.id);
    sky_ = {};
    if (box_.id) glDeleteProgram(box_.id);
    box_ = {};
}

}  // namespace engine
