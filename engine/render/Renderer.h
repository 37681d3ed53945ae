#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/PrimitiveType.h"

namespace engine {

class Material;

/// Base of the things drawn in the world: visible while enabled and active, with a primitive shape
/// and a material. The material named in the scene is shared with every renderer that names it;
/// GetMaterial() gives this renderer its own copy the first time it is called.
class Renderer : public Behaviour {
public:
    bool IsVisible() const { return IsActiveAndEnabled(); }

    /// The material drawn with: the shared one, or this renderer's own copy once it has one.
    const std::shared_ptr<Material>& GetSharedMaterial() const { return instance ? instance : material; }
    /// Shares `value` (dropping any copy of this renderer's own).
    void SetSharedMaterial(std::shared_ptr<Material> value);
    /// This renderer's own material: a copy of the shared one made on the first call (a default
    /// material when there is none), the same copy afterwards.
    const std::shared_ptr<Material>& GetMaterial();
    /// Makes `value` this renderer's own material.
    void SetMaterial(std::shared_ptr<Material> value);
    bool HasOwnMaterial() const { return instance != nullptr; }

    PrimitiveType GetPrimitive() const { return primitive; }
    void SetPrimitive(PrimitiveType value) { primitive = value; }

    // Scene data.
    std::shared_ptr<Material> material;
    PrimitiveType primitive = PrimitiveType::Box;
    /// Whether it throws a shadow (a ceiling would darken the whole room under the sun).
    bool castShadows = true;

protected:
    Renderer() = default;

private:
    std::shared_ptr<Material> instance;
};

} // namespace engine
