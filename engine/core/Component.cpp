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

void Component::OnDestroyRequested() {
    Lifecycle::DestroyComponent(*this);
}

CATGAME_REGISTER_TYPE(Component, Component) {}

} // namespace engine
