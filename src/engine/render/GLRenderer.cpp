/*
 * Draws a scene through its running cameras, at a smaller size stretched onto the screen when the
 * render scale asks for it. For each camera, Collect puts what may be seen into an opaque and a
 * blended list; DrawCamera then draws the opaque meshes, the occlusion boxes, the sky and the
 * blended meshes, an order in which later steps rely on the depth and colour left by earlier ones.
 * The drawing methods share a record of the bound program, texture and vertex array to skip
 * repeated binds, so a step that binds its own must correct that record. A fence set at the end of
 * a frame is waited for at the start of the next.
 */
#include "engine/render/GLRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/OcclusionTests.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderScale.h"
#include "engine/render/Screen.h"
#include "engine/render/SkyTriangle.h"
#include "engine/render/WorldTarget.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <array>

namespace engine {

namespace {

void SetColor3(int location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

void SetDepthRange(float nearest, float farthest) {
#ifdef __EMSCRIPTEN__
    // OpenGL ES, and so WebGL, has only the float form of this call.
    glDepthRangef(nearest, farthest);
#else
    glDepthRange(nearest, farthest);
#endif
}

}  // namespace

std::unique_ptr<GLRenderer> GLRenderer::Create() {
    auto programs = GLPrograms::Compile();
    if (!programs) return nullptr;
    return std::unique_ptr<GLRenderer>(new GLRenderer(*programs));
}

// Takes over the programs: the destructor destroys them, so the caller must not.
GLRenderer::GLRenderer(GLPrograms programs)
    : programs_(programs), sky_(std::make_unique<SkyTriangle>()), worldTarget_(std::make_unique<WorldTarget>()),
      occlusion_(std::make_unique<OcclusionTests>()) {}

// Deletes GL objects, so the context must still be current when the renderer goes.
GLRenderer::~GLRenderer() {
    sky_.reset();
    worldTarget_.reset();
    occlusion_.reset();
    if (lastFrame_) glDeleteSync(static_cast<GLsync>(lastFrame_));
    programs_.Destroy();
}

// Keeps the CPU from running more than about a frame ahead of the GPU. The flush bit matters: a
// fence still sitting in the unsent command queue would never signal. The result is not looked at,
// so after a timeout drawing simply goes on.
void GLRenderer::WaitForLastFrame() {
    if (!lastFrame_) return;
    const GLsync fence = static_cast<GLsync>(lastFrame_);
    constexpr GLuint64 kSecond = 1000000000ull;   // a stuck driver must not hang the game forever
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
    glDeleteSync(fence);
    // Marks the fence as gone, so that neither the next call nor the destructor deletes it again.
    lastFrame_ = nullptr;
}

void GLRenderer::DrawScene(Scene& scene, int width, int height) {
    WaitForLastFrame();
    ++frame_;
    drawCalls_ = 0;
    triangles_ = 0;
    hidden_ = 0;
    boxesTested_ = 0;
    resources_.Collect();
    cameras_.clear();
    for (const Camera* camera : Camera::allCameras())
        if (camera->IsRunning() && &camera->object().scene() == &scene)
            cameras_.push_back(camera);
    // Stable, so cameras of equal depth keep their order in allCameras and do not swap places from
    // frame to frame.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const float scale = RenderScale::Effective(Screen::pixelsPerPoint);
    // A width of 1920 at scale 0.75 gives 1440; the floor of 1 keeps a tiny window from asking for
    // a target without pixels.
    const int worldWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int worldHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    GLint screen = 0;
    // Without a camera there is only a clear to do, which gains nothing from a smaller target.
    const bool smaller = (worldWidth < width || worldHeight < height) && !cameras_.empty();
    // Asked before Bind changes it: the framebuffer in use on entry need not be number 0.
    if (smaller) glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
    // When the target cannot be bound, the world is drawn at full size straight to the screen.
    if (smaller && worldTarget_->Bind(worldWidth, worldHeight)) {
        DrawCameras(scene, worldWidth, worldHeight);
        worldTarget_->StretchOnto(static_cast<unsigned>(screen), width, height);
        // DrawCameras left the smaller viewport behind; whatever is drawn after the world expects
        // the whole screen.
        glViewport(0, 0, width, height);
    } else {
        DrawCameras(scene, width, height);
    }
    lastFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GLRenderer::DrawCameras(Scene& scene, int width, int height) {
    glViewport(0, 0, width, height);
    if (cameras_.empty()) {   // nothing looks at the world: show the sky rather than old pixels
        const Color sky = RenderSettings::skyColor;
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* camera : cameras_) DrawCamera(scene, *camera, width, height);
}

void GLRenderer::DrawCamera(Scene& scene, const Camera& camera, int width, int height) {
    glViewport(0, 0, width, height);
    const Color background = camera.clearFlags == CameraClear::Sky ? RenderSettings::skyColor
                                                                   : camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    // glClear obeys the depth mask, so with writing off the old depths would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(camera.clearFlags == CameraClear::DepthOnly ? GL_DEPTH_BUFFER_BIT
                                                        : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float fogEnd = FogEndOf(camera);
    // Must come before Collect, which already asks for last frame's answers through Shown.
    occlusion_->BeginFrame(frame_);
    Collect(scene, camera, fogEnd);
    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::mat4 projection = camera.projectionMatrix();
    const Vector3 eye = camera.transform().Position();
    const View seen{view, projection, eye, fogEnd};
    // The matrices, eye and fog differ from camera to camera, so each program has to be given them
    // anew.
    programsSetUp_.fill(false);
    currentProgram_ = 0;   // the GUI and other cameras draw with their own between
    boundTexture_ = 0;
    boundVao_ = 0;
    // One program after another; within one, nearest first, so that the rasteriser's depth test
    // throws away what lies behind before it is shaded.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.material->shader != b.material->shader) return a.material->shader < b.material->shader;
        return a.distance < b.distance;
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Fronts run clockwise, the same rule FacingOf follows; the two must agree, or the groups
    // skipped by facing would not be the ones culled here.
    glFrontFace(GL_CW);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& item : opaque_) {
        // Just the items Collect marked are bracketed, and the flag is the same at both ends, so
        // each BeginDraw has its EndDraw.
        if (item.counted) occlusion_->BeginDraw(*item.mesh, item.submesh);
        DrawItem(item, seen);
        if (item.counted) occlusion_->EndDraw();
    }
    // After all opaque draws, when the depth buffer holds everything that could hide a box, and
    // before the blended ones, which write no depth.
    occlusion_->TestBoxes(programs_.Box(), projection * view);
    hidden_ += occlusion_->meshesHidden();
    boxesTested_ += occlusion_->boxesTested();
    // Neither value matches a world program or a mesh, so the next DrawItem binds its own whatever
    // TestBoxes left bound.
    currentProgram_ = programs_.Box().id;
    boundVao_ = 0;
    // Late enough that only pixels no opaque mesh covered are shaded, early enough that blended
    // surfaces mix with the sky behind them.
    if (camera.clearFlags == CameraClear::Sky) DrawSky(view, projection);

    // Farthest first, because blending depends on order: a pane at 30 has to be in the picture
    // before the one at 10 is mixed over it.
    std::sort(blended_.begin(), blended_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Still depth tested against the opaque world, but not written, so one blended surface cannot
    // cut out another.
    glDepthMask(GL_FALSE);
    for (const Item& item : blended_) DrawItem(item, seen);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The element buffer binding belongs to the vertex array, so a later bind elsewhere would
    // otherwise change the last mesh drawn.
    glBindVertexArray(0);
}

// With a far plane of 1000, a fogEnd of 300 stays 300, while 0 or 1500 gives 1000, so the land has
// faded before the far plane cuts it off. Whether fog is on at all in RenderSettings is checked
// where the result is used.
float GLRenderer::FogEndOf(const Camera& camera) {
    if (!camera.fog) return kNoFog;
    const float fogEnd = RenderSettings::fogEnd;
    return fogEnd > 0.0f && fogEnd < camera.farClipPlane ? fogEnd : camera.farClipPlane;
}

// Where the opaque world left the far plane showing: depth tested, not written, so what is blended
// later still lies over it.
void GLRenderer::DrawSky(const glm::mat4& view, const glm::mat4& projection) {
    const GLProgram& p = programs_.Sky();
    glUseProgram(p.id);
    // Only the view's turn: the sky is as far in every direction wherever the eye stands.
    const glm::mat4 screenToSky = glm::inverse(projection * glm::mat4(glm::mat3(view)));
    glUniformMatrix4fv(p.screenToSky, 1, GL_FALSE, glm::value_ptr(screenToSky));
    SetColor3(p.skyColor, RenderSettings::skyColor);
    SetColor3(p.horizonColor, RenderSettings::HorizonColor());
    // Every sky fragment at depth 1 however a rasteriser rounds the far plane: the sky must
    // never win over what was drawn.
    SetDepthRange(1.0f, 1.0f);
    // The cleared depth is 1 and so is the sky's: GL_LESS would reject every sky pixel.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // The triangle is drawn whichever way its corners run, so it need not follow the meshes'
    // clockwise rule.
    glDisable(GL_CULL_FACE);
    sky_->Draw();
    // From here the state DrawCamera set is put back, as the blended pass counts on it.
    SetDepthRange(0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
    boundVao_ = 0;
    currentProgram_ = p.id;
    ++drawCalls_;
}

// Fills both lists for one camera, with the cheap tests first. The items hold plain pointers to
// drawers, meshes and materials, so they are good only for the drawing that follows at once.
void GLRenderer::Collect(Scene& scene, const Camera& camera, float fogEnd) {
    opaque_.clear();
    blended_.clear();
    const Frustum frustum = Frustum::Of(camera);
    const Vector3 eye = camera.transform().Position();
    for (MeshDrawer* drawer : MeshDrawer::all()) {
        MeshDrawer& renderer = *drawer;
        if (!renderer.enabled || !renderer.object().IsOn() || &renderer.object().scene() != &scene) continue;
        const MeshHolder* filter = renderer.Get<MeshHolder>();
        if (!filter || !filter->mesh) continue;
        const glm::mat4 model = renderer.transform().localToWorldMatrix();
        const Bounds world = TransformBounds(filter->mesh->bounds(), model);
        // Before Prepare, so a mesh out of view costs no work on its GL side.
        if (!frustum.Intersects(world)) continue;
        const GLMesh* mesh = resources_.Prepare(filter->mesh);
        if (!mesh) continue;
        // From the eye to the nearest point of the box.
        const float nearest = glm::length(glm::max(glm::max(world.min - eye, eye - world.max), Vector3(0.0f)));
        // A chunk hidden behind nearer land last frame: only its box is tested, after the rest.
        const bool tested = occlusionCulling && mesh->grouped && OcclusionTests::Tested(nearest);
        if (tested && !occlusion_->Shown(*mesh, &camera, world)) continue;
        // A mirroring transform turns the fronts round: then every group is drawn.
        const unsigned facings = glm::determinant(glm::mat3(model)) > 0
                                     ? VisibleFacings(Vector3(glm::inverse(model) * glm::vec4(eye, 1.0f)),
                                                      filter->mesh->bounds())
                                     : ~0u;
        // To the box's centre and used only for sorting; the tests by distance use `nearest`, so a
        // large mesh is not judged by a middle that lies far off.
        const float distance = glm::length(world.center() - eye);
        // The seven facing bits are repeated seven places higher for the near detail: 15 becomes
        // 15 + 1920 = 1935. Further away the upper bits stay clear and DrawItem passes over those
        // groups.
        const unsigned shown = nearest <= RenderSettings::nearDetailDistance ? facings | facings << kNearDetail : facings;
        // Wholly past the fog's end a fogged mesh is the sky's own colour: nothing to draw. The
        // software rasteriser's memory and time go with the triangles it is handed.
        const bool pastFog = RenderSettings::fog && nearest > fogEnd;
        // Submesh s is drawn with material s; with three submeshes and two materials the third is
        // not drawn.
        const int count = std::min(static_cast<int>(mesh->submeshes.size()),
                                   static_cast<int>(renderer.materials.size()));
        for (int s = 0; s < count; ++s) {
            const Material* material = renderer.materials[static_cast<std::size_t>(s)];
            if (!material || mesh->submeshes[static_cast<std::size_t>(s)].count == 0) continue;
            if (pastFog && material->shader != ShaderKind::Unlit) continue;   // unlit draws have no fog
            // Transparent submeshes are never counted, since the blended pass has no BeginDraw and
            // EndDraw around its draws.
            const Item item{&renderer, mesh, s, material, distance, shown, tested && !material->transparent};
            (material->transparent ? blended_ : opaque_).push_back(item);
        }
    }
}

// What is the same for every draw of a camera goes to each program once, when it is first used.
void GLRenderer::SetUpProgram(const GLProgram& p, ShaderKind kind, const View& seen) {
    // Comes before the early return: glUniform calls act on the program in use, and DrawItem goes
    // on to set its own values.
    if (currentProgram_ != p.id) {
        glUseProgram(p.id);
        currentProgram_ = p.id;
    }
    // Uniform values stay with their program when another one is used, so coming back to it within
    // the same camera needs no second set-up.
    bool& ready = programsSetUp_[static_cast<std::size_t>(kind)];
    if (ready) return;
    ready = true;
    const glm::mat4 viewProjection = seen.projection * seen.view;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetColor3(p.ambientSky, RenderSettings::ambientSkyColor);
    SetColor3(p.ambientEquator, RenderSettings::ambientEquatorColor);
    SetColor3(p.ambientGround, RenderSettings::ambientGroundColor);
    SetColor3(p.blockTint, RenderSettings::blockLightTint);
    SetColor3(p.skyColor, RenderSettings::skyColor);
    SetColor3(p.horizonColor, RenderSettings::HorizonColor());
    glUniform3f(p.eye, seen.eye.x, seen.eye.y, seen.eye.z);
    const bool fog = RenderSettings::fog;
    // fogStart is a share of the fog's end: 0.5 with an end of 300 starts it at 150. With fog off,
    // both ends lie so far out that the shader's ramp clamps to 0.
    glUniform1f(p.fogStart, fog ? RenderSettings::fogStart * seen.fogEnd : 1e30f);
    glUniform1f(p.fogEnd, fog ? seen.fogEnd : 2e30f);
    glUniform1f(p.nearDetail, RenderSettings::nearDetailDistance);
    // Texture unit 0, the one DrawItem binds to.
    glUniform1i(p.mainTexture, 0);
}

void GLRenderer::DrawItem(const Item& item, const View& seen) {
    const Material& material = *item.material;
    const GLProgram& p = programs_.For(material.shader);
    SetUpProgram(p, material.shader, seen);
    const glm::mat4 model = item.renderer->transform().localToWorldMatrix();
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniform4f(p.tint, material.color.r, material.color.g, material.color.b, material.color.a);
    glUniform1f(p.alphaCutoff, material.alphaCutoff);
    // A negative far cutoff means the material has none of its own, and the near one holds at
    // every distance.
    glUniform1f(p.farAlphaCutoff, material.farAlphaCutoff < 0.0f ? material.alphaCutoff : material.farAlphaCutoff);
    // The renderer owns the material's texture for the duration of the draw through the material.
    const unsigned texture = resources_.Texture(material.mainTexture);
    if (texture != boundTexture_) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture_ = texture;
    }
    if (item.mesh->vao != boundVao_) {
        glBindVertexArray(item.mesh->vao);
        boundVao_ = item.mesh->vao;
    }
    // `facing` holds running index offsets, one more than there are groups: group g covers
    // facing[g] up to facing[g + 1], counted from range.first.
    const GLMesh::Range& range = item.mesh->submeshes[static_cast<std::size_t>(item.submesh)];
    // The facing groups that may show, joined into runs of neighbouring groups: one draw per run.
    int runStart = -1;
    // One step past the last group, where nothing is shown, so that a run still open there is
    // drawn too.
    for (int g = 0; g <= kGroups; ++g) {
        const bool shown = g < kGroups && (item.facings >> g & 1u) &&
                           range.facing[static_cast<std::size_t>(g + 1)] > range.facing[static_cast<std::size_t>(g)];
        // An empty group neither starts nor ends a run. With offsets 0, 6, 12, 12, 18 and groups
        // 0, 1 and 3 visible, group 2 is bridged and a single draw covers 0 to 18.
        const bool empty = g < kGroups && range.facing[static_cast<std::size_t>(g + 1)] == range.facing[static_cast<std::size_t>(g)];
        if (shown && runStart < 0) runStart = range.facing[static_cast<std::size_t>(g)];
        if (shown || empty || runStart < 0) continue;
        const int end = range.facing[static_cast<std::size_t>(g)];
        // In bytes, as GL wants it: first 300 and runStart 6 with 2-byte indices give 612. The
        // pointer argument below is this offset into the mesh's index buffer, not an address.
        const std::size_t offset = static_cast<std::size_t>(range.first + runStart) * item.mesh->indexSize;
        glDrawElements(GL_TRIANGLES, end - runStart, item.mesh->indexType, reinterpret_cast<void*>(offset));
        ++drawCalls_;
        triangles_ += (end - runStart) / 3;
        runStart = -1;
    }
}

}  // namespace engine
