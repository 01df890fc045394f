// The browser's WebGL 2 reads the shaders as GLSL ES 3.00: the text turned for it, and every one
// of the world's programs built from that text (desktop OpenGL reads ES 3.00 as well, so a shader
// change that the browser would refuse fails here first).
#include "engine/render/ShaderDialect.h"

#include "engine/core/Debug.h"
#include "engine/render/GLPrograms.h"
#include "engine/render/OffscreenContext.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(ShaderDialect, EsTextGetsItsVersionLineAndPrecisionsAndKeepsTheRest) {
    const std::string desktop = "#version 330 core\nin vec3 aPosition;\nvoid main() {}\n";
    EXPECT_EQ(ForDialect(desktop, ShaderDialect::Glsl330), desktop);
    const std::string es = ForDialect(desktop, ShaderDialect::GlslEs300);
    EXPECT_TRUE(es.starts_with("#version 300 es\n")) << es;
    EXPECT_NE(es.find("precision highp float;\n"), std::string::npos);
    EXPECT_TRUE(es.ends_with("\nin vec3 aPosition;\nvoid main() {}\n")) << es;
    EXPECT_EQ(es.find("330"), std::string::npos);
}

TEST(ShaderDialect, TheGuiVersionLinesNameTheSameLanguages) {
    EXPECT_STREQ(VersionLine(ShaderDialect::Glsl330), "#version 330 core");
    EXPECT_STREQ(VersionLine(ShaderDialect::GlslEs300), "#version 300 es");
}

TEST(ShaderDialect, ADesktopContextIsReadAsGlsl330) {
    auto context = OffscreenContext::Create(8, 8);
    if (!context) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    EXPECT_EQ(CurrentShaderDialect(), ShaderDialect::Glsl330);
}

TEST(ShaderDialect, EveryWorldProgramBuildsAsGlslEs300) {
    auto context = OffscreenContext::Create(8, 8);
    if (!context) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    Debug::Capture log;   // a compile error is on the log: shown when the build fails
    auto programs = GLPrograms::Compile(ShaderDialect::GlslEs300);
    std::string said;
    for (const auto& line : log.lines()) said += line.text + "\n";
    ASSERT_TRUE(programs) << said;
    for (ShaderKind kind : {ShaderKind::Block, ShaderKind::Lit, ShaderKind::Unlit})
        EXPECT_NE(programs->For(kind).id, 0u);
    EXPECT_NE(programs->Sky().id, 0u);
    programs->Destroy();
}
