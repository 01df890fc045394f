// One texture of block faces cut into width x height tiles, and the material chunk meshes using it
// are drawn with. An alpha atlas holds see-through tiles, so every block on it is see-through.
#pragma once

#include <string>
#include <utility>

#include "voxel/TextureRect.h"

namespace engine {
class Material;
}

class Atlas {
public:
    Atlas() = default;
    explicit Atlas(std::string name) : name(std::move(name)) {}
    Atlas(const Atlas&) = delete;              // blocks refer to an atlas by identity
    Atlas& operator=(const Atlas&) = delete;

    const std::string& GetName() const { return name; }

    void SetMaterial(engine::Material* value) { material = value; }
    engine::Material* GetMaterial() const { return material; }
    void SetWidth(int value) { width = value; }
    int GetWidth() const { return width; }
    void SetHeight(int value) { height = value; }
    int GetHeight() const { return height; }
    void SetAlpha(bool value) { alpha = value; }
    bool IsAlpha() const { return alpha; }

    float GetTileSizeX() const { return static_cast<float>(1.0 / width); }
    float GetTileSizeY() const { return static_cast<float>(1.0 / height); }

    // The rectangle of tile (column, row), row 0 at texture coordinate y = 0.
    TextureRect GetTile(int column, int row) const {
        return {column * GetTileSizeX(), row * GetTileSizeY(), GetTileSizeX(), GetTileSizeY()};
    }

private:
    std::string name;
    int width = 1;
    int height = 1;
    engine::Material* material = nullptr;
    bool alpha = false;
};
