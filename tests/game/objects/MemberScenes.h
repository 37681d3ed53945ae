#pragma once

#include <string>

// Scene objects for one house object each, on the 10 m floor of ObjectTest (top at y = 0), about
// 1 m in front of the origin. Effects never play at load; bodies that are pushed touch nothing.
namespace member_scenes {

inline std::string LitterBoxScene() {
    return R"(
    { "name": "LitterBox", "transform": { "position": [0, 0.1, 1] },
      "components": [
        { "type": "Rigidbody", "mass": 2 },
        { "type": "BoxCollider", "size": [0.6, 0.2, 0.45] },
        { "type": "AudioSource", "clip": "sounds/litter", "playOnAwake": false },
        { "type": "CatLitterBox", "pushForce": [0, 0, 2], "_particles": "LitterBox/Litter" } ],
      "children": [ { "name": "Litter", "components": [
        { "type": "ParticleSystem", "playOnAwake": false, "loop": false, "burstCount": 30, "emissionRate": 0 } ] } ] })";
}

// The hanging part has its mesh collider on a child and clears the floor by 2 m.
inline std::string ChandelierScene() {
    return R"(
    { "name": "Chandelier", "transform": { "position": [0, 2.6, 1] },
      "components": [ { "type": "Chandelier", "_rigidbody": "Chandelier/Lamp" } ],
      "children": [
        { "name": "Lamp", "transform": { "position": [0, -0.4, 0] },
          "components": [
            { "type": "Rigidbody", "isKinematic": true, "mass": 3 },
            { "type": "AudioSource", "clip": "sounds/chandelierImpact", "playOnAwake": false },
            { "type": "ChandelierRigidbody" } ],
          "children": [ { "name": "Glass", "transform": { "scale": [0.6, 0.3, 0.6] },
            "components": [ { "type": "MeshCollider", "mesh": "Sphere", "convex": true } ] } ] } ] })";
}

inline std::string DressScene() {
    return R"(
    { "name": "Dress", "transform": { "position": [0, 0.7, 1], "scale": [0.5, 1.0, 0.3] },
      "components": [
        { "type": "SkinnedMeshRenderer", "primitive": "Capsule", "blendShapeCount": 1 },
        { "type": "BoxCollider" },
        { "type": "Dress", "dressRipping": "sounds/dressRipping" } ] })";
}

inline std::string PillowScene() {
    return R"(
    { "name": "Pillow", "transform": { "position": [0, 0.5, 1], "scale": [0.6, 0.15, 0.4] },
      "components": [
        { "type": "MeshRenderer", "primitive": "Box" },
        { "type": "BoxCollider" },
        { "type": "Pillow", "rippingSound": "sounds/pillowRip", "rippingParticles": "Pillow/Feathers",
          "rippingMesh": "Pillow" } ],
      "children": [ { "name": "Feathers", "components": [
        { "type": "ParticleSystem", "playOnAwake": false, "loop": false, "burstCount": 40, "emissionRate": 0 } ] } ] })";
}

// A kinematic rack with two things on its top shelf (dynamic, resting there).
inline std::string RackScene() {
    return R"(
    { "name": "Rack", "transform": { "position": [0, 0, 1] },
      "components": [
        { "type": "Rigidbody", "isKinematic": true, "mass": 5 },
        { "type": "BoxCollider", "center": [0, 0.6, 0], "size": [0.8, 1.2, 0.3] },
        { "type": "Rack", "items": ["Vase", "Box"], "forceDirection": [0, 0.5, -0.6],
          "forceDirectionRack": [0, 0, -3], "rack": "Rack" } ] },
    { "name": "Vase", "transform": { "position": [-0.2, 1.3, 1] },
      "components": [ { "type": "Rigidbody", "mass": 0.3 }, { "type": "BoxCollider", "size": [0.15, 0.2, 0.15] } ] },
    { "name": "Box", "transform": { "position": [0.2, 1.3, 1] },
      "components": [ { "type": "Rigidbody", "mass": 0.3 }, { "type": "BoxCollider", "size": [0.2, 0.2, 0.2] } ] })";
}

// A standing lamp 2 cm above the floor; its fall sound sits on the corner it stands in.
inline std::string LampScene() {
    return R"(
    { "name": "Corner", "transform": { "position": [0, 0.02, 1] },
      "components": [ { "type": "AudioSource", "clip": "sounds/lampFall", "playOnAwake": false } ],
      "children": [ { "name": "Lamp",
        "components": [
          { "type": "Rigidbody", "isKinematic": true, "mass": 2 },
          { "type": "CapsuleCollider", "center": [0, 0.7, 0], "radius": 0.12, "height": 1.4 },
          { "type": "LampAction", "_rb": "Corner/Lamp", "throwDirection": [0, 0, 1.5] } ] } ] })";
}

// A television 1 cm above the floor, turned so that its right axis is not the world's; its broken
// model waits hidden.
inline std::string TelevisionScene() {
    return R"(
    { "name": "TV", "transform": { "position": [0, 0.26, 1], "rotation": [0, 90, 0] },
      "components": [
        { "type": "Rigidbody", "isKinematic": true, "mass": 1.5 },
        { "type": "BoxCollider", "size": [0.8, 0.5, 0.15] },
        { "type": "TV", "tvFall": "sounds/tvFall", "broken": "TV/Broken" } ],
      "children": [ { "name": "Broken", "active": false,
        "components": [ { "type": "MeshRenderer", "primitive": "Box" } ] } ] })";
}

// A ball to drop on something: 0.2 m, `height` metres above the point (x, z).
inline std::string BallScene(const std::string& name, float x, float height, float z) {
    return R"(
    { "name": ")" +
           name + R"(", "transform": { "position": [)" + std::to_string(x) + ", " + std::to_string(height) +
           ", " + std::to_string(z) + R"(] },
      "components": [ { "type": "Rigidbody", "mass": 0.5 }, { "type": "SphereCollider", "radius": 0.1 } ] })";
}

} // namespace member_scenes
