/*
 * Forwards tag and transform queries to the owning GameObject, passes destroy requests to
 * Lifecycle, and resolves a component's registered type through TypeRegistry.
 */
#include "engine/core/Component.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Transform& Component::GetTransform() const {
    return gameObject->GetTransform();
}

const std::string& Component::GetTag() const {
    return gameObject->GetTag();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject->CompareTag(tag);
}

const TypeInfo* Component::LookUpOwnType() const {
    const std::uint64_t generation = TypeRegistry::Generation();
    // GetOwnType comes here only while ownType is null, so an equal generation means nothing has
    // registered since that could change the answer.
    if (ownTypeGeneration == generation)
        return nullptr;
    ownType = TypeRegistry::Find(std::type_index(typeid(*this)));
    ownTypeGeneration = generation;
    return ownType;
}

void Component::OnDestroyRequested() {
    Lifecycle::DestroyComponent(*this);
}

CATGAME_REGISTER_TYPE(Component, Component) {}

} // namespace engine
