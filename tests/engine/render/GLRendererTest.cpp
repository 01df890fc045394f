// Real frames drawn offscreen (EGL, no window) and read back pixel by pixel.
#include "engine/render/GLRenderer.h"

#include "engine/core/Scene.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

#include <epoxy/gl.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr int kSize = 64;

// The block faces' own winding: corners p0..p3 of the face that looks towards -z (towards a
// camera at the origin), triangles (p2, p1, p0) and (p3, p2, p0).
const std::vector<Vector3> kFacingCamera = {
    {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}};
const std::vector<int> kFaceTriangles = {2, 1, 0, 3, 2, 0};
const std::vector<int> kReversed = {0, 1, 2, 0, 2, 3};

struct GLScene {
    std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(kSize, kSize);
    std::vector<std::shared_ptr<Material>> materials;   // outlive the scene that draws with them
    std::unique_ptr<GLRenderer> renderer = context ? GLRenderer::Create() : nullptr;
    Scene scene;
    Camera* camera = nullptr;

    GLScene() {
        Screen::width = kSize;
        Screen::height = kSize;
        RenderSettings::Reset();
        RenderSettings::skyColor = {0.0f, 0.0f, 1.0f, 1.0f};
        camera = &scene.CreateObject("eye").Add<Camera>();
        camera->fieldOfView = 90;
        camera->farClipPlane = 100;
    }

    // A square of `size` facing the camera, centred on `position`.
    MeshDrawer& Quad(Vector3 position, float size, std::shared_ptr<Material> material,
                     const std::vector<int>& triangles = kFaceTriangles,
                     Color light = Color{1, 1, 1, 1}) {
        auto mesh = std::make_shared<Mesh>();
        std::vector<Vector3> corners;
        for (Vector3 c : kFacingCamera) corners.push_back(c * size);
        mesh->SetVertices(corners);
        mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
        mesh->SetUVs(std::vector<Vector2>{{1, 0}, {1, 1}, {0, 1}, {0, 0}});
        mesh->SetColors(std::vector<Color>(4, light));
        mesh->SetTriangles(triangles, 0);
        SceneObject& object = scene.CreateObject("quad");
        object.transform().SetPosition(position);
        object.Add<MeshHolder>(mesh);
        materials.push_back(material);   // drawers do not own their materials
        return object.Add<MeshDrawer>(std::vector<const Material*>{material.get()});
    }

    Color32 Draw(int x, int y) {
        renderer->DrawScene(scene, kSize, kSize);
        return ReadPixel(x, y);
    }
};

std::shared_ptr<Material> Plain(ShaderKind shader, Color32 colour) {
    auto texture = std::make_shared<Texture2D>(2, 2, colour);
    return std::make_shared<Material>(shader, texture);
}

#define REQUIRE_GL(world)                                                          \
    if (!(world).renderer) GTEST_SKIP() << "no OpenGL 3.3 context on this machine"

}  // namespace

TEST(GLRenderer, DrawsALitTexturedQuadWhereItStandsAndTheSkyElsewhere) {
    GLScene world;
    REQUIRE_GL(world);
    world.Quad({0, 0, 5}, 4, Plain(ShaderKind::Block, {255, 0, 0, 255}));
    const Color32 centre = world.Draw(kSize / 2, kSize / 2);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    const Color32 corner = ReadPixel(1, 1);
    EXPECT_EQ(corner, (Color32{0, 0, 255, 255}));
}

// The sky's colour at every pixel of a view that sweeps from below the horizon to near the zenith:
// the exact gradient of each pixel's direction.
TEST(GLRenderer, TheSkyIsTheGradientOfEachPixelsDirection) {
    struct Case { float pitch; };
    for (auto [pitch] : {Case{0}, Case{-40}, Case{-80}, Case{30}}) {
        SCOPED_TRACE(pitch);
        GLScene world;
        REQUIRE_GL(world);
        RenderSettings::skyColor = {0.1f, 0.3f, 0.9f, 1.0f};
        RenderSettings::horizonLift = 0.8f;
        world.camera->transform().SetAngles({pitch, 20, 0});
        world.Draw(0, 0);
        const std::vector<std::uint8_t> picture = ReadPixelsTopDown(kSize, kSize);
        const Color horizon = RenderSettings::HorizonColor(), overhead = RenderSettings::skyColor;
        int worst = 0;
        for (int y = 0; y < kSize; y += 3) {
            for (int x = 0; x < kSize; x += 3) {
                const Ray ray = world.camera->ScreenPointToRay({x + 0.5f, kSize - y - 0.5f, 0});
                const float up = std::sqrt(std::clamp(ray.direction.y, 0.0f, 1.0f));
                const Color exact = Color::Lerp(horizon, overhead, up);
                const std::uint8_t* got = &picture[static_cast<std::size_t>((y * kSize + x) * 4)];
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(got[c] - static_cast<int>(std::lround((&exact.r)[c] * 255))));
            }
        }
        EXPECT_LE(worst, 2) << "at pitch " << pitch;
    }
}

// Looking straight down, as the map does, every direction at the horizon lies in the eye's plane:
// the sky must still leave alone what was drawn, whichever way the view is turned.
TEST(GLRenderer, LookingStraightDownTheSkyCoversNothingDrawn) {
    for (float yaw : {0.0f, 20.0f, 45.0f, 100.0f}) {
        SCOPED_TRACE(yaw);
        GLScene world;
        REQUIRE_GL(world);
        world.camera->transform().SetAngles({90, yaw, 0});
        MeshDrawer& ground = world.Quad({0, -5, 0}, 8, Plain(ShaderKind::Unlit, {255, 0, 0, 255}));
        ground.transform().SetAngles({90, yaw, 0});   // turned with the eye, so it faces it
        world.Draw(0, 0);
        const std::vector<std::uint8_t> picture = ReadPixelsTopDown(kSize, kSize);
        for (int y = kSize / 4; y < kSize * 3 / 4; y += 2) {
            for (int x = kSize / 4; x < kSize * 3 / 4; x += 2) {
                const std::uint8_t* got = &picture[static_cast<std::size_t>((y * kSize + x) * 4)];
                ASSERT_EQ((Color32{got[0], got[1], got[2], 255}), (Color32{255, 0, 0, 255})) << x << ", " << y;
            }
        }
    }
}

// Water and glass come after the sky: what shows through them is the sky, not the clear colour.
TEST(GLRenderer, ABlendedSurfaceLiesOverTheSky) {
    GLScene world;
    REQUIRE_GL(world);
    RenderSettings::horizonLift = 1.0f;   // white at and below the horizon, unlike the clear colour
    world.camera->transform().SetAngles({60, 0, 0});   // the whole view below the horizon
    auto glass = Plain(ShaderKind::Unlit, {255, 0, 0, 128});
    glass->transparent = true;
    MeshDrawer& quad = world.Quad(world.camera->transform().forward() * 5.0f, 4, glass);
    quad.transform().SetRotation(world.camera->transform().Rotation());
    const Color32 centre = world.Draw(kSize / 2, kSize / 2);
    EXPECT_NEAR(centre.r, 255, 3);          // red over white
    EXPECT_NEAR(centre.g, 127, 3);
    EXPECT_NEAR(centre.b, 127, 3);
}

// On a dense screen the world goes through a picture of half the size, stretched over the screen:
// the same scene, the same places, only softer edges.
TEST(GLRenderer, ADenseScreenDrawsTheWorldSmallerAndStretchesItOverTheScreen) {
    GLScene world;
    REQUIRE_GL(world);
    world.Quad({0, 0, 5}, 4, Plain(ShaderKind::Unlit, {255, 0, 0, 255}));
    Screen::pixelsPerPoint = 4.0f;   // half of the screen's pixels, automatically
    const Color32 centre = world.Draw(kSize / 2, kSize / 2);
    const Color32 corner = ReadPixel(1, 1);
    Screen::pixelsPerPoint = 1.0f;
    EXPECT_EQ(centre, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(corner, (Color32{0, 0, 255, 255}));
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<unsigned>(bound), world.context->framebuffer());   // what the GUI draws into next
}

TEST(GLRenderer, WorldRightAndUpAreRightAndUpInThePicture) {
    GLScene world;
    REQUIRE_GL(world);
    world.Quad({2, 0, 5}, 1, Plain(ShaderKind::Unlit, {255, 0, 0, 255}));
    world.Quad({0, 2, 5}, 1, Plain(ShaderKind::Unlit, {0, 255, 0, 255}));
    world.Draw(0, 0);
    // At distance 5 with a 90 degree view, 2 units off centre is 2/5 of the half width.
    const int offset = kSize / 2 * 2 / 5;
    EXPECT_EQ(ReadPixel(kSize / 2 + offset, kSize / 2).r, 255);   // right, as OpenGL counts x
    EXPECT_EQ(ReadPixel(kSize / 2 - offset, kSize / 2).r, 0);
    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2 + offset).g, 255);   // top: OpenGL's y grows upwards
    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2 - offset).g, 0);
}

TEST(GLRenderer, CullsTheBackOfAFace) {
    struct Case { const std::vector<int>* triangles; bool drawn; };
    for (auto [triangles, drawn] : {Case{&kFaceTriangles, true}, Case{&kReversed, false}}) {
        SCOPED_TRACE(drawn);
        GLScene world;
        REQUIRE_GL(world);
        world.Quad({0, 0, 5}, 4, Plain(ShaderKind::Unlit, {255, 255, 255, 255}), *triangles);
        const Color32 centre = world.Draw(kSize / 2, kSize / 2);
        EXPECT_EQ(centre.r == 255, drawn);
    }
}

// A corner of a square facing the camera, packed as a chunk's vertices are, mid-texture.
PackedVertex FacingCameraCorner(Vector3 at) {
    return {{at.x, at.y, at.z}, VertexPacking::Normal({0, 0, -1}), {0.5f, 0.5f}};
}

// One mesh of two squares facing the camera, laid out in groups as a chunk's: a lit one in the
// group of its facing and, one step nearer the eye, a dark one as near detail of that facing.
std::shared_ptr<Mesh> LitSquareBehindDarkNearDetail(float size) {
    auto mesh = std::make_shared<Mesh>();
    Mesh::Streams out = mesh->Refill();
    for (float z : {0.0f, -1.0f})
        for (Vector3 c : kFacingCamera) out.vertices.push_back(FacingCameraCorner(c * size + Vector3(0, 0, z)));
    out.colors.assign(4, VertexPacking::Color({1, 1, 1, 1}));
    out.colors.insert(out.colors.end(), 4, VertexPacking::Color({0, 0, 0, 0}));
    out.submeshes.assign(1, {});
    for (int start : {0, 4})
        for (int i : kFaceTriangles) out.submeshes[0].push_back(start + i);
    const int facing = static_cast<int>(FacingOf(kFacingCamera[2], kFacingCamera[1], kFacingCamera[0]));
    FacingCounts counts{};
    counts[static_cast<std::size_t>(facing)] = 6;
    counts[static_cast<std::size_t>(kNearDetail + facing)] = 6;
    out.facings.assign(1, counts);
    mesh->Refilled({{-size / 2, -size / 2, -1.0f}, {size / 2, size / 2, 0.0f}});
    return mesh;
}

// Within the near-detail distance the near detail is drawn over what lies behind it; past it only
// the rest is drawn, and half the triangles go to the rasteriser.
TEST(GLRenderer, NearDetailIsDrawnOnlyWithinItsDistance) {
    struct Case { float z; bool detail; };
    for (auto [z, detail] : {Case{5, true}, Case{11, true}, Case{13, false}, Case{40, false}}) {
        SCOPED_TRACE(z);
        GLScene world;
        REQUIRE_GL(world);
        RenderSettings::nearDetailDistance = 10.0f;   // the mesh's nearest point lies at z - 1
        SceneObject& object = world.scene.CreateObject("chunk");
        object.transform().SetPosition({0, 0, z});
        object.Add<MeshHolder>(LitSquareBehindDarkNearDetail(z));
        auto material = Plain(ShaderKind::Block, {255, 255, 255, 255});
        world.materials.push_back(material);
        object.Add<MeshDrawer>(std::vector<const Material*>{material.get()});
        const Color32 centre = world.Draw(kSize / 2, kSize / 2);
        EXPECT_EQ(centre.r < 60, detail) << static_cast<int>(centre.r);
        EXPECT_EQ(world.renderer->trianglesLastFrame(), detail ? 4 : 2);
    }
}

// A cutout's faint texels (the gaps of leaves) are holes close by and kept past the near-detail
// distance, where the material says so; a material that does not say keeps its one cutoff.
TEST(GLRenderer, FaintTexelsAreKeptPastTheNearDetailDistanceWhereTheMaterialSays) {
    struct Case { float z; float farCutoff; bool kept; };
    for (auto [z, farCutoff, kept] : {Case{5, 0.2f, false}, Case{20, 0.2f, true}, Case{20, -1.0f, false}}) {
        SCOPED_TRACE(z);
        GLScene world;
        REQUIRE_GL(world);
        RenderSettings::nearDetailDistance = 10.0f;
        auto material = Plain(ShaderKind::Block, {255, 0, 0, 64});
        material->alphaCutoff = 0.5f;
        material->farAlphaCutoff = farCutoff;
        world.Quad({0, 0, z}, z, material);
        const Color32 centre = world.Draw(kSize / 2, kSize / 2);
        EXPECT_EQ(centre.b < 100, kept) << static_cast<int>(centre.b);   // the sky is blue
    }
}

// A square facing the camera, made the way a chunk's mesh is: its triangles in facing groups.
std::shared_ptr<Mesh> GroupedSquare(float size) {
    auto mesh = std::make_shared<Mesh>();
    Mesh::Streams out = mesh->Refill();
    for (Vector3 c : kFacingCamera) out.vertices.push_back(FacingCameraCorner(c * size));
    out.colors.assign(4, VertexPacking::Color({1, 1, 1, 1}));
    out.submeshes.assign(1, kFaceTriangles);
    FacingCounts counts{};
    counts[static_cast<std::size_t>(FacingOf(kFacingCamera[2], kFacingCamera[1], kFacingCamera[0]))] = 6;
    out.facings.assign(1, counts);
    mesh->Refilled({{-size / 2, -size / 2, 0.0f}, {size / 2, size / 2, 0.0f}});
    return mesh;
}

// A red wall filling the view 5 ahead (land, the block program, drawn nearest first), and 60
// ahead, past the 32 blocks near the eye that are always drawn, a white chunk behind it.
MeshDrawer& RedWallBeforeAWhiteChunk(GLScene& world) {
    MeshDrawer& wall = world.Quad({0, 0, 5}, 20, Plain(ShaderKind::Block, {255, 0, 0, 255}));
    SceneObject& chunk = world.scene.CreateObject("chunk");
    chunk.transform().SetPosition({0, 0, 60});
    chunk.Add<MeshHolder>(GroupedSquare(16));
    auto white = Plain(ShaderKind::Block, {255, 255, 255, 255});
    world.materials.push_back(white);
    chunk.Add<MeshDrawer>(std::vector<const Material*>{white.get()});
    return wall;
}

// The white chunk behind the red wall: drawn the first frame, left out from the next on while the
// wall hides it, its box tested every other frame instead, and drawn again at most two frames
// after the wall has gone; the picture stays the same while the wall stands.
TEST(GLRenderer, AChunkHiddenBehindNearerLandIsLeftOutUntilItsBoxWouldShow) {
    GLScene world;
    REQUIRE_GL(world);
    MeshDrawer& wall = RedWallBeforeAWhiteChunk(world);

    world.Draw(kSize / 2, kSize / 2);
    EXPECT_EQ(world.renderer->trianglesLastFrame(), 4);   // not known yet: drawn
    int boxes = 0;
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        const Color32 centre = world.Draw(kSize / 2, kSize / 2);
        EXPECT_TRUE(centre.r > 150 && centre.g < 60) << int(centre.r) << " " << int(centre.g);
        EXPECT_EQ(world.renderer->trianglesLastFrame(), 2);   // the wall alone
        EXPECT_EQ(world.renderer->hiddenLastFrame(), 1);
        boxes += world.renderer->boxesTestedLastFrame();
    }
    EXPECT_EQ(boxes, 3);
    wall.enabled = false;
    int frames = 0;
    while (frames < 4 && world.Draw(kSize / 2, kSize / 2).g < 150) ++frames;
    EXPECT_LE(frames, 2) << "the chunk came back " << frames << " frames after the wall went";
    EXPECT_EQ(world.renderer->trianglesLastFrame(), 2);
}

// What the tests knew is a frame old at most: a chunk hidden, then out of the view for a frame,
// is drawn at once when it comes back.
TEST(GLRenderer, OnlyLastFramesTestOfTheSameCameraLeavesAChunkOut) {
    GLScene world;
    REQUIRE_GL(world);
    MeshDrawer& wall = RedWallBeforeAWhiteChunk(world);
    world.Draw(kSize / 2, kSize / 2);
    world.Draw(kSize / 2, kSize / 2);
    ASSERT_EQ(world.renderer->hiddenLastFrame(), 1);
    world.camera->transform().SetRotation(Maths::Euler(0, 180, 0));   // looking away
    world.Draw(kSize / 2, kSize / 2);
    world.camera->transform().SetRotation(Quaternion(1, 0, 0, 0));
    wall.enabled = false;
    EXPECT_GT(world.Draw(kSize / 2, kSize / 2).g, 150);   // back in view: drawn at once
    EXPECT_EQ(world.renderer->hiddenLastFrame(), 0);
}

TEST(GLRenderer, BlockLightAndSunLightBothBrightenAndDarknessIsDark) {
    GLScene world;
    REQUIRE_GL(world);
    auto material = Plain(ShaderKind::Block, {255, 255, 255, 255});
    const float dark = 1.0f / 15.0f;
    world.Quad({-1.5f, 0, 5}, 1, material, kFaceTriangles, Color{dark, dark, dark, dark});
    world.Quad({0, 0, 5}, 1, material, kFaceTriangles, Color{1, 1, 1, dark});   // a lamp
    world.Quad({1.5f, 0, 5}, 1, material, kFaceTriangles, Color{dark, dark, dark, 1});   // the sun
    world.Draw(0, 0);
    const int step = kSize / 2 * 3 / 10;
    const Color32 cave = ReadPixel(kSize / 2 - step, kSize / 2);
    const Color32 lamp = ReadPixel(kSize / 2, kSize / 2);
    const Color32 sun = ReadPixel(kSize / 2 + step, kSize / 2);
    EXPECT_LT(cave.r, 60);
    EXPECT_GT(lamp.r, 150);
    EXPECT_GT(sun.r, 150);
    EXPECT_GT(lamp.r - lamp.b, 20);   // block light is warm
    EXPECT_LT(std::abs(sun.r - sun.b), 20);
}

TEST(GLRenderer, FogReachesTheSkyColourAtTheFarClip) {
    GLScene world;
    REQUIRE_GL(world);
    world.camera->farClipPlane = 20;
    world.Quad({0, 0, 19.8f}, 40, Plain(ShaderKind::Block, {255, 255, 255, 255}));
    const Color32 far = world.Draw(kSize / 2, kSize / 2);
    EXPECT_LT(far.r, 15);
    EXPECT_LT(far.g, 15);
    EXPECT_GT(far.b, 240);
}

// The map looks down from high above: its ground lies where the player's view has fog.
TEST(GLRenderer, ACameraWithoutFogSeesPastTheFogsEnd) {
    GLScene world;
    REQUIRE_GL(world);
    RenderSettings::fogEnd = 10;
    world.camera->fog = false;
    world.Quad({0, 0, 19.8f}, 40, Plain(ShaderKind::Block, {255, 255, 255, 255}));
    const Color32 ground = world.Draw(kSize / 2, kSize / 2);
    RenderSettings::Reset();
    EXPECT_GT(ground.r, 150);   // the quad's own white, where fog would have made it sky blue
    EXPECT_GT(ground.g, 150);
}

TEST(GLRenderer, BlendsSeeThroughMaterialsOverWhatIsBehind) {
    GLScene world;
    REQUIRE_GL(world);
    auto glass = Plain(ShaderKind::Unlit, {255, 0, 0, 128});
    glass->transparent = true;
    world.Quad({0, 0, 4}, 2, glass);   // added first, still drawn after the wall behind it
    world.Quad({0, 0, 8}, 8, Plain(ShaderKind::Unlit, {0, 255, 0, 255}));
    const Color32 centre = world.Draw(kSize / 2, kSize / 2);
    EXPECT_NEAR(centre.r, 128, 3);
    EXPECT_NEAR(centre.g, 127, 3);
}

TEST(GLRenderer, ReuploadsColoursOnlyWhenOnlyTheLightChanged) {
    GLScene world;
    REQUIRE_GL(world);
    MeshDrawer& quad = world.Quad({0, 0, 5}, 4, Plain(ShaderKind::Block, {255, 255, 255, 255}),
                                  kFaceTriangles, Color{0, 0, 0, 1});
    const Color32 lit = world.Draw(kSize / 2, kSize / 2);
    Mesh& mesh = *quad.Get<MeshHolder>()->mesh;
    mesh.SetColors(std::vector<Color>(4, Color{0, 0, 0, 0.1f}));
    world.renderer->DrawScene(world.scene, kSize, kSize);
    EXPECT_EQ(world.renderer->resources().uploadsLastFrame, 0);   // no geometry went up again
    const Color32 dimmed = ReadPixel(kSize / 2, kSize / 2);
    EXPECT_LT(dimmed.r + 40, lit.r);
}

TEST(GLRenderer, ALaterCameraCoversTheEarlierOneUnlessItClearsOnlyDepth) {
    struct Case { CameraClear clear; bool quadShows; };
    for (auto [clear, quadShows] : {Case{CameraClear::Sky, false}, Case{CameraClear::DepthOnly, true}}) {
        SCOPED_TRACE(quadShows);
        GLScene world;
        REQUIRE_GL(world);
        world.Quad({0, 0, 5}, 4, Plain(ShaderKind::Unlit, {255, 0, 0, 255}));
        SceneObject& away = world.scene.CreateObject("looking away");
        away.transform().SetAngles({0, 180, 0});
        Camera& second = away.Add<Camera>();
        second.depth = 1;
        second.clearFlags = clear;
        EXPECT_EQ(world.Draw(kSize / 2, kSize / 2).r == 255, quadShows);
    }
}

TEST(GLRenderer, LitSurfacesFacingTheSkyAreBrighterThanThoseFacingTheGround) {
    GLScene world;
    REQUIRE_GL(world);
    auto white = Plain(ShaderKind::Lit, {255, 255, 255, 255});
    MeshDrawer& up = world.Quad({-1, 0, 5}, 1.5f, white);
    MeshDrawer& down = world.Quad({1, 0, 5}, 1.5f, white);
    up.Get<MeshHolder>()->mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 1, 0)));
    down.Get<MeshHolder>()->mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, -1, 0)));
    world.Draw(0, 0);
    const int offset = kSize / 2 / 5;
    const Color32 sky = ReadPixel(kSize / 2 - offset, kSize / 2);
    const Color32 ground = ReadPixel(kSize / 2 + offset, kSize / 2);
    EXPECT_GT(sky.r, ground.r + 40);
    EXPECT_GT(ground.r, 60);   // never black: the ground's ambient colour still lights it
}

// An atlas's mip levels are made tile by tile: down to one pixel a tile, every level of a red
// tile beside a blue one is still red on its side and blue on the other, never purple, and no
// level smaller than one pixel a tile exists to mix them.
TEST(GLRenderer, AnAtlasMipsWithinEachTileAndStopsAtOnePixelATile) {
    GLScene world;
    REQUIRE_GL(world);
    constexpr int tile = 8;
    auto atlas = std::make_shared<Texture2D>(2 * tile, tile, Color32{0, 0, 255, 255});
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x) atlas->SetPixel(x, y, (x + y) % 3 ? Color32{255, 0, 0, 255} : Color32{200, 40, 0, 255});
    atlas->tileSize = tile;
    const unsigned id = world.renderer->resources().Texture(atlas);
    glBindTexture(GL_TEXTURE_2D, id);
    int maxLevel = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    EXPECT_EQ(maxLevel, 3);   // 8, 4, 2, 1 pixels a tile
    for (int level = 1, size = tile / 2; size >= 1; ++level, size /= 2) {
        SCOPED_TRACE(level);
        std::vector<Color32> pixels(static_cast<std::size_t>(2 * size * size));
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < 2 * size; ++x) {
                const Color32 c = pixels[static_cast<std::size_t>(y * 2 * size + x)];
                if (x < size) {
                    EXPECT_EQ(c.b, 0) << x << " " << y;
                    EXPECT_GT(c.r, 200) << x << " " << y;
                } else {
                    EXPECT_EQ(c, (Color32{0, 0, 255, 255})) << x << " " << y;
                }
            }
    }
}

TEST(Texture2D, HalvingWeighsColoursByTheirAlphaSoCutOutEdgesKeepTheirColour) {
    // One 2 x 2 block: two green texels, two fully transparent black ones.
    const std::vector<Color32> block = {{0, 200, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 100, 0, 255}};
    const std::vector<Color32> half = Texture2D::HalfSize(block, 2, 2);
    ASSERT_EQ(half.size(), 1u);
    EXPECT_EQ(half[0], (Color32{0, 150, 0, 128}));
}
