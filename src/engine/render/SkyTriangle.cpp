/*
 * Draws three vertices from a vertex array that holds no attributes, and leaves none bound
 * afterwards.
 */
#include "engine/render/SkyTriangle.h"

#include <epoxy/gl.h>

namespace engine {

SkyTriangle::SkyTriangle() { glGenVertexArrays(1, &vao_); }

SkyTriangle::~SkyTriangle() { glDeleteVertexArrays(1, &vao_); }

void SkyTriangle::Draw() const {
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
