#include "engine/render/OcclusionTests.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstdint>

namespace engine {

namespace {

// How much larger than the mesh's own box its stand-in is: a face lying on the box's side must not
// lose to itself in the depth test, and a box that touches the eye's near plane is not to be trusted.
constexpr float kMargin = 0.25f;
constexpr float kEyeMargin = 1.0f;

bool Contains(const Bounds& box, Vector3 point, float margin) {
    return point.x >= box.min.x - margin && point.y >= box.min.y - margin && point.z >= box.min.z - margin &&
           point.x <= box.max.x + margin && point.y <= box.max.y + margin && point.z <= box.max.z + margin;
}

}  // namespace

OcclusionTests::OcclusionTests() {
    const float corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    const std::uint8_t sides[36] = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                                    3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof sides, sides, GL_STATIC_DRAW);
    glBindVertexArray(0);
}

OcclusionTests::~OcclusionTests() {
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    glDeleteVertexArrays(1, &vao_);
}

void OcclusionTests::BeginFrame(long frame) {
    frame_ = frame;
    boxes_.clear();
}

OcclusionTests::Result OcclusionTests::Read(unsigned query) {
    GLuint ready = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT_AVAILABLE, &ready);
    if (!ready) return Result::NotReady;
    GLuint any = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &any);
    return any ? Result::SomePassed : Result::NonePassed;
}

bool OcclusionTests::HiddenByLastQueries(const GLMesh::Occlusion& o) const {
    if (o.boxTested) return Read(o.box) == Result::NonePassed;
    bool any = false;
    for (std::size_t s = 0; s < o.issued.size(); ++s) {
        if (!o.issued[s]) continue;
        any = true;
        if (Read(o.draws[s]) != Result::NonePassed) return false;
    }
    return any;   // a mesh with no opaque draw is never hidden
}

bool OcclusionTests::Shown(const GLMesh& mesh, const void* camera, const Bounds& world, Vector3 eye) {
    GLMesh::Occlusion& o = mesh.occlusion;
    if (o.frame == frame_ && o.camera != camera) {   // another camera's this frame: drawn, not judged
        o.camera = nullptr;
        return true;
    }
    const bool known = o.camera == camera && o.frame == frame_ - 1;
    const bool hidden = known && !Contains(world, eye, kEyeMargin) && HiddenByLastQueries(o);
    o.camera = camera;
    o.frame = frame_;
    o.boxTested = hidden;
    o.issued.assign(mesh.submeshes.size(), false);
    if (hidden) boxes_.push_back({&mesh, world});
    return !hidden;
}

void OcclusionTests::BeginDraw(const GLMesh& mesh, int submesh) {
    GLMesh::Occlusion& o = mesh.occlusion;
    const std::size_t s = static_cast<std::size_t>(submesh);
    if (o.draws.size() < mesh.submeshes.size()) o.draws.resize(mesh.submeshes.size(), 0);
    if (o.issued.size() < mesh.submeshes.size()) o.issued.resize(mesh.submeshes.size(), false);
    if (!o.draws[s]) glGenQueries(1, &o.draws[s]);
    o.issued[s] = true;
    glBeginQuery(GL_ANY_SAMPLES_PASSED, o.draws[s]);
}

void OcclusionTests::EndDraw() { glEndQuery(GL_ANY_SAMPLES_PASSED); }

void OcclusionTests::TestBoxes(const GLProgram& box, const glm::mat4& viewProjection) {
    if (boxes_.empty()) return;
    glUseProgram(box.id);
    glUniformMatrix4fv(box.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(vao_);
    for (const Box& b : boxes_) {
        GLMesh::Occlusion& o = b.mesh->occlusion;
        if (!o.box) glGenQueries(1, &o.box);
        const Vector3 min = b.world.min - Vector3(kMargin), size = b.world.max - b.world.min + Vector3(2 * kMargin);
        glUniform3f(box.boxMin, min.x, min.y, min.z);
        glUniform3f(box.boxSize, size.x, size.y, size.z);
        glBeginQuery(GL_ANY_SAMPLES_PASSED, o.box);
        glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_BYTE, nullptr);
        glEndQuery(GL_ANY_SAMPLES_PASSED);
    }
    glBindVertexArray(0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
}

}  // namespace engine
