// Chunks hidden behind nearer land are not drawn. Every draw of a chunk's mesh is counted by a
// query of whether any of its pixels passed the depth test; a mesh none of whose draws passed is
// left out the next frame, and only its box is tested, after the rest of the opaque world, until
// some of the box would show again. Results are read a frame later, once that frame is done, so
// nothing waits for the rasteriser. Each test costs the software rasteriser a draw and a mark in
// every tile of the picture, so the hidden chunks stacked one on another in a column are tested as
// one box, and the columns take turns: half of them one frame, half the next. A chunk coming out
// from behind a hill shows one or two frames late.
//
// A mesh is known only to the camera that had it in view in the frame just before: one seen for
// the first time, come back into the view, or looked at by another camera is drawn. Chunks within
// 32 blocks of the eye are always drawn: near it, what hides what changes quickly as it moves.
#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/Bounds.h"
#include "engine/render/GLPrograms.h"
#include "engine/render/GLResources.h"

#include <vector>

namespace engine {

class OcclusionTests {
public:
    OcclusionTests();
    ~OcclusionTests();
    OcclusionTests(const OcclusionTests&) = delete;
    OcclusionTests& operator=(const OcclusionTests&) = delete;

    // The frame's drawing begins: the boxes of the last one are forgotten.
    void BeginFrame(long frame);
    // Whether a mesh whose box lies `distance` from the eye is tested at all: not when it lies
    // near (then it is simply drawn).
    static bool Tested(float distance);
    // Whether a tested `mesh` is drawn by `camera` this frame; when not, its box is put aside for
    // TestBoxes.
    bool Shown(const GLMesh& mesh, const void* camera, const Bounds& world);
    // Around the draw of one of a shown mesh's opaque submeshes.
    void BeginDraw(const GLMesh& mesh, int submesh);
    void EndDraw();
    // The boxes put aside, against the depth of what was drawn: no colour or depth written.
    void TestBoxes(const GLProgram& box, const glm::mat4& viewProjection);

    int meshesHidden() const { return hidden_; }
    int boxesTested() const { return boxesTested_; }

private:
    struct Box {
        const GLMesh* mesh;
        Bounds world;
    };
    enum class Result { NotReady, SomePassed, NonePassed };
    static Result Read(unsigned query);
    static bool BoxesTurn(const Bounds& world, long frame);
    bool HiddenByLastQueries(const GLMesh::Occlusion& o) const;

    unsigned NextQuery();   // one of the tests' own, for a box of this frame

    long frame_ = 0;
    std::vector<Box> boxes_;
    int boxesTested_ = 0;
    int hidden_ = 0;
    std::vector<unsigned> queries_;   // the box queries, reused frame after frame
    std::size_t queriesUsed_ = 0;     // this frame's, over all its cameras
    unsigned vao_ = 0, vertices_ = 0, indices_ = 0;
};

}  // namespace engine
