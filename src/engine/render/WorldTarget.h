// The smaller picture the world is drawn into when it is drawn below the screen's resolution
// (RenderScale): a colour texture and a depth buffer of the asked size, made again only when the
// size changes, and laid over the screen's own picture by one triangle when the world is done
// (drawing works on every framebuffer a browser may give, where a blit may be refused).
#pragma once

namespace engine {

class WorldTarget {
public:
    WorldTarget() = default;
    ~WorldTarget();
    WorldTarget(const WorldTarget&) = delete;
    WorldTarget& operator=(const WorldTarget&) = delete;

    // Binds a picture of this size for drawing; false when the driver refuses it (the world is
    // then drawn straight to the screen).
    bool Bind(int width, int height);
    // Stretches the picture over `target` (a framebuffer, 0 the screen's) of the given size and
    // leaves `target` bound.
    void StretchOnto(unsigned target, int width, int height);

private:
    void Free();
    bool MakeProgram();
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    unsigned program_ = 0, vao_ = 0;
    int pictureUniform_ = -1;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
