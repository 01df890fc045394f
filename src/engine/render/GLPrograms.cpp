#include "engine/render/GLPrograms.h"

#include "engine/core/Debug.h"
#include "engine/render/ShaderDialect.h"

#include <epoxy/gl.h>

#include <string>

namespace engine {

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out float vDistance;
void main() {
    vec4 eye = uView * uModel * vec4(aPosition, 1.0);
    vNormal = normalize(mat3(uModel) * aNormal);
    vUV = aUV;
    vColor = aColor;
    vDistance = length(eye.xyz);
    gl_Position = uProjection * eye;
}
)";

constexpr const char* kCommonFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in float vDistance;
uniform sampler2D uMainTexture;
uniform vec4 uTint;
uniform float uAlphaCutoff;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uBlockTint;
uniform vec3 uSkyColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
// Faces turned away from the sky are a little darker so block edges read without shadows.
float FaceShade(vec3 n) { return 0.8 + 0.2 * n.y - 0.05 * abs(n.x); }
vec3 Ambient(vec3 n) {
    return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
}
vec3 Fog(vec3 color) {
    float f = clamp((vDistance - uFogStart) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);
    return mix(color, uSkyColor, f);
}
vec4 Albedo() {
    vec4 albedo = texture(uMainTexture, vUV) * uTint;
    if (albedo.a < uAlphaCutoff) discard;
    return albedo;
}
)";

constexpr const char* kBlockMain = R"(
void main() {
    vec4 albedo = Albedo();
    float block = vColor.r;   // block light / 15
    float sun = vColor.a;     // sun light / 15
    // The sky's ambient colour tints sun light; the ground's keeps the darkest caves from pure black.
    vec3 daylight = sun * min(uAmbientSky * 1.5, vec3(1.0));
    vec3 light = max(daylight, block * uBlockTint) + 0.05 * uAmbientGround;
    vec3 color = albedo.rgb * light * FaceShade(normalize(vNormal));
    fragColor = vec4(Fog(color), albedo.a);
}
)";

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

constexpr const char* kUnlitMain = R"(
void main() {
    vec4 albedo = Albedo() * vColor;
    fragColor = albedo;
}
)";

unsigned CompileStage(GLenum stage, const std::string& glsl330, ShaderDialect dialect) {
    unsigned shader = glCreateShader(stage);
    const std::string source = ForDialect(glsl330, dialect);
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

std::optional<GLProgram> Link(const char* fragmentMain, ShaderDialect dialect) {
    unsigned vertex = CompileStage(GL_VERTEX_SHADER, kVertex, dialect);
    unsigned fragment = CompileStage(GL_FRAGMENT_SHADER, std::string(kCommonFragment) + fragmentMain, dialect);
    if (!vertex || !fragment) return std::nullopt;
    GLProgram p;
    p.id = glCreateProgram();
    glAttachShader(p.id, vertex);
    glAttachShader(p.id, fragment);
    glLinkProgram(p.id);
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
    auto at = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
    p.model = at("uModel");
    p.view = at("uView");
    p.projection = at("uProjection");
    p.mainTexture = at("uMainTexture");
    p.tint = at("uTint");
    p.alphaCutoff = at("uAlphaCutoff");
    p.ambientSky = at("uAmbientSky");
    p.ambientEquator = at("uAmbientEquator");
    p.ambientGround = at("uAmbientGround");
    p.blockTint = at("uBlockTint");
    p.skyColor = at("uSkyColor");
    p.fogStart = at("uFogStart");
    p.fogEnd = at("uFogEnd");
    return p;
}

}  // namespace

std::optional<GLPrograms> GLPrograms::Compile() { return Compile(CurrentShaderDialect()); }

std::optional<GLPrograms> GLPrograms::Compile(ShaderDialect dialect) {
    GLPrograms made;
    const char* mains[] = {kBlockMain, kLitMain, kUnlitMain};
    for (int i = 0; i < 3; ++i) {
        auto program = Link(mains[i], dialect);
        if (!program) {
            made.Destroy();
            return std::nullopt;
        }
        made.programs_[static_cast<std::size_t>(i)] = *program;
    }
    return made;
}

void GLPrograms::Destroy() {
    for (GLProgram& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
        p = {};
    }
}

}  // namespace engine
