// The shading language of the current context. Every shader of the game is written once, in GLSL
// 3.30 for an OpenGL 3.3 core context; a browser's WebGL 2 (OpenGL ES 3.0) reads the same text as
// GLSL ES 3.00 once its version line says so and its fragment floats have a precision. The text
// is turned just before it is compiled, so a shader changed for the desktop changes in the
// browser too.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class ShaderDialect { Glsl330, GlslEs300 };

// GlslEs300 where the bound context is OpenGL ES (WebGL reports itself as "OpenGL ES 3.0 ...").
ShaderDialect CurrentShaderDialect();

// `source` (starting with its "#version 330 core" line) as the dialect reads it.
std::string ForDialect(std::string_view source, ShaderDialect dialect);

// The version line of the dialect, for the GUI's own shaders.
const char* VersionLine(ShaderDialect dialect);

}  // namespace engine
