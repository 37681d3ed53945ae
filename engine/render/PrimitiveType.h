#pragma once

namespace engine {

/// The shapes our meshes are made of: unit-sized, centred on their object (a plane is 10 x 10 in
/// x and z, facing up).
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane };

} // namespace engine
