#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;

/// Shared by an object and every Ref to it; outlives the object, so a Ref held anywhere (even a
/// static one after the engine is gone) reads as empty once its target is destroyed.
struct RefBlock {
    bool alive = true;
};

/// Base of GameObject and Component.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return name; }
    void SetName(std::string newName);
    /// True from the moment Destroy is called.
    bool IsDestroyed() const { return !block->alive; }
    /// Unique for the life of the process.
    std::uint64_t GetInstanceId() const { return instanceId; }
    /// How many objects Destroy has marked dead in the process so far: unchanged, none was.
    static std::uint64_t GetDeathCount();

    /// Marks the object dead at once (no more handlers, Refs read empty; OnDisable and OnDestroy
    /// run now) and frees it at the end of the frame. A GameObject takes its children and
    /// components with it. nullptr or an already destroyed object: no-op.
    static void Destroy(Object* obj);
    /// Destroys the object once `delay` seconds of frame clock have passed (0: at once).
    static void Destroy(Object* obj, float delay);
    /// Makes a root object persistent: it and its children are kept across scene loads. A child
    /// makes its root persistent.
    static void DontDestroyOnLoad(GameObject* root);

    const std::shared_ptr<RefBlock>& GetRefBlock() const { return block; }

protected:
    /// Engine code: the object's own part of Destroy (the handlers and unlinking).
    virtual void OnDestroyRequested() = 0;
    void MarkDead();

private:
    std::string name;
    std::shared_ptr<RefBlock> block;
    std::uint64_t instanceId;
};

} // namespace engine
