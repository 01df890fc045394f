// The smaller picture the world is drawn into when it is drawn below the screen's resolution
// (RenderScale): colour and depth of the asked size, made again only when the size changes, and
// stretched over the screen's own picture when the world is done.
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
    void StretchOnto(unsigned target, int width, int height) const;

private:
    void Free();
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
