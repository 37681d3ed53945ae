#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Icon;
class Material;

/// A coloured rectangle, drawn with a material when one is set (a shared asset: every image and
/// renderer naming it sees the same properties). An image that names an icon draws the icon in its
/// rectangle instead, tinted by its colour.
class Image : public Graphic {
public:
    std::shared_ptr<Material> material;
    std::shared_ptr<Icon> icon;

    Material* GetMaterial() const { return material.get(); }
    void SetMaterial(std::shared_ptr<Material> value) { material = std::move(value); }
};

} // namespace engine
