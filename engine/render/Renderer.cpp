/*
 * Keeps two material slots: the shared one, which is scene data, and a private instance that hides
 * it once set. GetMaterial fills the instance on demand, so merely reading through it splits this
 * renderer from the others.
 */
#include "engine/render/Renderer.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"

namespace engine {

CATGAME_REGISTER_ENUM(PrimitiveType, {{"Box", PrimitiveType::Box},
                                      {"Sphere", PrimitiveType::Sphere},
                                      {"Capsule", PrimitiveType::Capsule},
                                      {"Cylinder", PrimitiveType::Cylinder},
                                      {"Plane", PrimitiveType::Plane}});

CATGAME_REGISTER_TYPE(Renderer, Behaviour) {
    type.Field("material", &Renderer::material);
    type.Field("primitive", &Renderer::primitive);
    type.Field("castShadows", &Renderer::castShadows);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    material = std::move(value);
    // A leftover instance would go on hiding the new shared material.
    instance.reset();
}

const std::shared_ptr<Material>& Renderer::GetMaterial() {
    if (instance == nullptr) {
        instance =
            material ? material->CreateInstance() : std::make_shared<Material>("Default-Material (Instance)");
    }
    return instance;
}

// Leaves the shared material alone; passing null uncovers it again.
void Renderer::SetMaterial(std::shared_ptr<Material> value) {
    instance = std::move(value);
}

} // namespace engine
