#include "engine/render/ShaderDialect.h"

#include <epoxy/gl.h>

#include <cstring>

namespace engine {

namespace {

// ES has no default float precision in fragment shaders; high precision keeps the fog distance
// and the light sums as the desktop computes them.
constexpr const char* kEsPreamble =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n";

}  // namespace

ShaderDialect CurrentShaderDialect() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version && std::strncmp(version, "OpenGL ES", 9) == 0) return ShaderDialect::GlslEs300;
    return ShaderDialect::Glsl330;
}

std::string ForDialect(std::string_view source, ShaderDialect dialect) {
    if (dialect == ShaderDialect::Glsl330) return std::string(source);
    // The first line is the version line; everything after it is the same in both languages.
    std::string_view body = source;
    if (body.starts_with("#version")) {
        const std::size_t end = body.find('\n');
        body = end == std::string_view::npos ? std::string_view{} : body.substr(end + 1);
    }
    return kEsPreamble + std::string(body);
}

const char* VersionLine(ShaderDialect dialect) {
    return dialect == ShaderDialect::GlslEs300 ? "#version 300 es" : "#version 330 core";
}

}  // namespace engine
