#pragma once

namespace engine {

class TypeRegistry;

/// Every type the game registers (and, first, the engine's): called once at start-up.
void RegisterGameTypes(TypeRegistry& registry);

} // namespace engine
