#include "engine/render/OcclusionTests.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {

namespace {

// How much larger than the mesh's own box its stand-in is: a face lying on the box's side must not
// lose to itself in the depth test.
constexpr float kMargin = 0.25f;
// Near the eye what hides what changes quickly as it moves, and a chunk shown a frame late there
// would leave a hole in the picture: chunks this close are always drawn, and not counted.
constexpr float kNearby = 32.0f;

// The column of 16 x 16 cells a box's centre lies in.
std::pair<long, long> ColumnOf(const Bounds& box) {
    const Vector3 centre = box.center();
    return {static_cast<long>(std::floor(centre.x / 16.0f)), static_cast<long>(std::floor(centre.z / 16.0f))};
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
    if (!queries_.empty()) glDeleteQueries(static_cast<GLsizei>(queries_.size()), queries_.data());
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    glDeleteVertexArrays(1, &vao_);
}

void OcclusionTests::BeginFrame(long frame) {
    if (frame != frame_) queriesUsed_ = 0;   // last frame's are read by now, in Shown
    frame_ = frame;
    boxes_.clear();
    boxesTested_ = 0;
    hidden_ = 0;
}

unsigned OcclusionTests::NextQuery() {
    if (queriesUsed_ == queries_.size()) {
        queries_.push_back(0);
        glGenQueries(1, &queries_.back());
    }
    return queries_[queriesUsed_++];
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
    if (o.hidden) return Read(o.boxQuery) == Result::NonePassed;   // hidden when queried: its box
    bool any = false;
    for (std::size_t s = 0; s < o.issued.size(); ++s) {
        if (!o.issued[s]) continue;
        any = true;
        if (Read(o.draws[s]) != Result::NonePassed) return false;
    }
    return any;   // a mesh with no opaque draw is never hidden
}

// Half the columns one frame, the other half the next, all the chunks of a column together.
bool OcclusionTests::BoxesTurn(const Bounds& world, long frame) {
    const auto [x, z] = ColumnOf(world);
    return ((x + z + frame) & 1) == 0;
}

bool OcclusionTests::Tested(float distance) { return distance > kNearby; }

bool OcclusionTests::Shown(const GLMesh& mesh, const void* camera, const Bounds& world) {
    GLMesh::Occlusion& o = mesh.occlusion;
    if (o.frame == frame_ && o.camera != camera) {   // another camera's this frame: drawn, not judged
        o.camera = nullptr;
        return true;
    }
    const bool known = o.camera == camera && o.frame == frame_ - 1;
    // Counted last frame: what that found. Not counted: it was hidden and its box waited its turn.
    o.hidden = known && (o.queried == frame_ - 1 ? HiddenByLastQueries(o) : o.hidden);
    o.camera = camera;
    o.frame = frame_;
    hidden_ += o.hidden;
    if (!o.hidden || BoxesTurn(world, frame_)) {
        o.queried = frame_;
        o.issued.assign(mesh.submeshes.size(), false);
        if (o.hidden) boxes_.push_back({&mesh, world});
    }
    return !o.hidden;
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

// Boxes of one column whose heights meet (the hidden chunks stacked in it) make one box.
void OcclusionTests::TestBoxes(const GLProgram& box, const glm::mat4& viewProjection) {
    if (boxes_.empty()) return;
    auto column = [](const Box& b) { return ColumnOf(b.world); };
    std::sort(boxes_.begin(), boxes_.end(), [&](const Box& a, const Box& b) {
        const auto ca = column(a), cb = column(b);
        return ca != cb ? ca < cb : a.world.min.y < b.world.min.y;
    });
    glUseProgram(box.id);
    glUniformMatrix4fv(box.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glCullFace(GL_FRONT);   // the sides turned to the eye (the box's triangles wind the other way)
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(vao_);
    for (std::size_t first = 0; first < boxes_.size();) {
        Bounds united = boxes_[first].world;
        std::size_t end = first + 1;
        while (end < boxes_.size() && column(boxes_[end]) == column(boxes_[first]) &&
               boxes_[end].world.min.y <= united.max.y + 1.0f) {
            united.min = glm::min(united.min, boxes_[end].world.min);
            united.max = glm::max(united.max, boxes_[end].world.max);
            ++end;
        }
        const unsigned query = NextQuery();
        for (std::size_t i = first; i < end; ++i) boxes_[i].mesh->occlusion.boxQuery = query;
        const Vector3 min = united.min - Vector3(kMargin), size = united.max - united.min + Vector3(2 * kMargin);
        glUniform3f(box.boxMin, min.x, min.y, min.z);
        glUniform3f(box.boxSize, size.x, size.y, size.z);
        glBeginQuery(GL_ANY_SAMPLES_PASSED, query);
        glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_BYTE, nullptr);
        glEndQuery(GL_ANY_SAMPLES_PASSED);
        ++boxesTested_;
        first = end;
    }
    glBindVertexArray(0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LESS);
}

}  // namespace engine
