#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// The one way to hold another object or component: reads as nullptr once the target is destroyed.
/// Ref<Derived> converts to Ref<Base>. Declaring a Ref<T> member needs only a declaration of T.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p != nullptr && !p->IsDestroyed()) {
            ptr = p;
            block = p->GetRefBlock();
        }
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.Get())) {}

    /// nullptr once the target is destroyed.
    T* Get() const { return block && block->alive ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        ptr = nullptr;
        block.reset();
    }

private:
    T* ptr = nullptr;
    std::shared_ptr<RefBlock> block;
};

} // namespace engine
