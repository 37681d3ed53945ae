#pragma once

// One registration call per library: a program calls, once at start-up, the function of each
// library it links (each registers the libraries it depends on first, and does nothing the second
// time). The functions are generated at build time from the libraries' CATGAME_REGISTER_* uses.

namespace engine {

class TypeRegistry;

/// Every engine module, in dependency order.
void RegisterEngineTypes(TypeRegistry& registry);

void RegisterCoreTypes(TypeRegistry& registry);
void RegisterInputTypes(TypeRegistry& registry);
void RegisterIoTypes(TypeRegistry& registry);
void RegisterPhysicsTypes(TypeRegistry& registry);
void RegisterNavigationTypes(TypeRegistry& registry);
void RegisterAnimationTypes(TypeRegistry& registry);
void RegisterAudioTypes(TypeRegistry& registry);
void RegisterRenderTypes(TypeRegistry& registry);
void RegisterCameraTypes(TypeRegistry& registry);
void RegisterUiTypes(TypeRegistry& registry);
void RegisterTweenTypes(TypeRegistry& registry);
void RegisterTimelineTypes(TypeRegistry& registry);
void RegisterServicesTypes(TypeRegistry& registry);
void RegisterPlatformTypes(TypeRegistry& registry);

} // namespace engine
