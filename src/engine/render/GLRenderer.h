// Draws the scene's cameras with OpenGL 3.3 into the bound framebuffer (through a smaller picture
// stretched over it when RenderScale says so): for each enabled camera,
// lowest depth first, every visible mesh drawer whose world box meets the camera's view volume,
// one draw per submesh with its material; opaque submeshes first, then the sky where they left the
// background showing, then blended ones from the farthest object to the nearest. Back faces are culled: the front of a triangle is the side from
// which its corners run clockwise (what the block face tables give).
#pragma once

#include "engine/render/GLPrograms.h"
#include "engine/render/GLResources.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Material;
class MeshDrawer;
class OcclusionTests;
class Scene;
class SkyTriangle;
class WorldTarget;

class GLRenderer {
public:
    // Needs a current OpenGL 3.3 context; nothing when the shaders cannot be built.
    static std::unique_ptr<GLRenderer> Create();
    ~GLRenderer();

    void DrawScene(Scene& scene, int width, int height);
    void DrawCamera(Scene& scene, const Camera& camera, int width, int height);

    GLResources& resources() { return resources_; }
    // Chunks hidden behind nearer land left out (OcclusionTests); off, every chunk in view is drawn.
    bool occlusionCulling = true;
    int drawCallsLastFrame() const { return drawCalls_; }
    int trianglesLastFrame() const { return triangles_; }   // of the world's meshes, the sky left out
    int hiddenLastFrame() const { return hidden_; }   // meshes left out as hidden behind others
    int boxesTestedLastFrame() const { return boxesTested_; }   // the boxes tested for them (stacks as one)

private:
    struct Item {
        MeshDrawer* renderer;
        const GLMesh* mesh;
        int submesh;
        const Material* material;
        float distance;
        unsigned facings;   // the groups that may show (VisibleFacings, and the near detail when near)
        bool counted;       // its pixels are counted for the occlusion tests
    };
    struct View {
        glm::mat4 view, projection;
        Vector3 eye;
        float fogEnd;
    };

    explicit GLRenderer(GLPrograms programs);
    void DrawCameras(Scene& scene, int width, int height);
    void Collect(Scene& scene, const Camera& camera, float fogEnd);
    void DrawSky(const glm::mat4& view, const glm::mat4& projection);
    void SetUpProgram(const GLProgram& p, ShaderKind kind, const View& seen);
    void DrawItem(const Item& item, const View& seen);
    // A camera without fog: its end lies beyond anything it can see, so nothing is fogged or skipped.
    static constexpr float kNoFog = 1e30f;
    static float FogEndOf(const Camera& camera);


    // The fence set after the last frame's draws. A software rasteriser keeps every triangle of a
    // frame it has not finished; a loop that never waits (no vsync offscreen) would queue frames
    // and their triangles without bound, so each frame waits for the one before to be drawn.
    void WaitForLastFrame();
    void* lastFrame_ = nullptr;   // a GLsync

    GLPrograms programs_;
    std::unique_ptr<SkyTriangle> sky_;
    std::unique_ptr<WorldTarget> worldTarget_;   // when the world is drawn below full size
    std::unique_ptr<OcclusionTests> occlusion_;
    long frame_ = 0;
    GLResources resources_;
    std::vector<Item> opaque_;
    std::vector<Item> blended_;
    std::vector<const Camera*> cameras_;
    int drawCalls_ = 0;
    int triangles_ = 0;
    int hidden_ = 0;
    int boxesTested_ = 0;
    // What is bound now, within one camera's drawing: set again only when it changes.
    std::array<bool, 3> programsSetUp_{};
    unsigned currentProgram_ = 0, boundTexture_ = 0, boundVao_ = 0;
};

}  // namespace engine
