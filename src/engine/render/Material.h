// How a submesh is drawn: which shader, its main texture and colour, and whether it is see-through
// (blended, drawn after every opaque submesh, farthest object first).
#pragma once

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace engine {

enum class ShaderKind {
    Block,    // chunk meshes: vertex colour red = block light / 15, alpha = sun light / 15
    Lit,      // creatures, balls, the hand: texture x colour, lit by the scene's ambient colours
    Unlit,    // texture x colour x vertex colour, no light, no fog (markers, effects)
};

class Material {
public:
    Material() = default;
    explicit Material(ShaderKind shader_, std::shared_ptr<Texture2D> texture = nullptr)
        : shader(shader_), mainTexture(std::move(texture)) {}

    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    std::shared_ptr<Texture2D> mainTexture;   // none: plain white
    Color color = Color::white();
    bool transparent = false;                 // blended with what is behind, no depth writes
    // Texels whose alpha is below this are dropped (leaves, plants); 0 keeps every texel.
    float alphaCutoff = 0.0f;
    // The same past RenderSettings::nearDetailDistance from the eye; below 0: alphaCutoff. A leaf
    // canopy drawn there without its inner faces (Facing.h) keeps the texels of its holes, which
    // carry a little alpha and the colour of the leaves deeper in, instead of showing through.
    float farAlphaCutoff = -1.0f;
};

}  // namespace engine
