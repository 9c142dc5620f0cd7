#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace engine {

/// The only way to keep a reference to a scene object, a component or an interface a component
/// implements. Reads as empty (nullptr) once the target has been destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.Get()), _life(other.Get() ? other.LifeToken() : nullptr) {}

    /// The target, or nullptr once it is destroyed (or when the ref was never set).
    T* Get() const { return (_life && _life->alive) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when the ref was set to something, even if that has died since.
    bool WasSet() const { return _ptr != nullptr; }
    void Reset(T* target = nullptr) {
        _ptr = target;
        _life = nullptr;
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            _life = static_cast<const Object*>(target)->Life();
        } else {
            static_assert(std::is_polymorphic_v<T>,
                          "Ref<T> needs an Object or an interface a component implements");
            const auto* obj = dynamic_cast<const Object*>(target);
            _life = obj ? obj->Life() : nullptr;
            if (!obj) _ptr = nullptr;
        }
    }
    const std::shared_ptr<LifeState>& LifeToken() const { return _life; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<LifeState> _life;
};

} // namespace engine
