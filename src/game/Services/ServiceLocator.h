#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class World;
}

namespace game {

/// Identity of a service type without run-time type information: the address of a per-type tag.
using ServiceTypeId = const void*;
template <class T> struct ServiceTypeTag { static inline const char Tag = 0; };
template <class T> ServiceTypeId ServiceTypeOf() {
    return &ServiceTypeTag<std::remove_cv_t<T>>::Tag;
}

/// The process-wide registry of the game's services, keyed by service type. Filled once by the bootstrap
/// with Initialize(); component services are found among the loaded scenes' objects, plain services are
/// created and owned here. Main thread only.
class ServiceLocator {
public:
    /// One registered service. A component entry may hold nothing when no active instance was found, and
    /// reads as nothing once its component has been destroyed.
    class Entry {
    public:
        ServiceTypeId Type() const { return _type; }
        std::string_view TypeName() const { return _name; }
        bool IsComponentType() const { return _isComponent; }
        /// The instance, or nullptr (a missing or destroyed component service).
        engine::Object* Instance() const { return Alive() ? _object : nullptr; }
        /// The component of a component service, or nullptr.
        engine::Component* Component() const { return _isComponent && Alive() ? _component : nullptr; }
        void* Typed() const { return Alive() ? _typed : nullptr; }

    private:
        friend class ServiceLocator;
        bool Alive() const { return _life && _life->alive; }
        ServiceTypeId _type = nullptr;
        std::string _name;
        bool _isComponent = false;
        engine::Object* _object = nullptr;
        engine::Component* _component = nullptr;
        void* _typed = nullptr;
        std::shared_ptr<engine::LifeState> _life;
        std::unique_ptr<engine::Object> _owned; // plain services only
    };

    /// Clears, then registers every auto-registered service: component services are the first active
    /// instance among the loaded scenes of the current world (or an empty entry), plain services are new.
    static void Initialize();
    static void Initialize(engine::World& world);
    static bool Initialized();
    /// Empties the registry; Get hands out throw-away instances again.
    static void Clear();

    /// Before Initialize: a new, unregistered, default-constructed instance on every call (it lives for
    /// the rest of the process and is attached to no scene object). Afterwards: the registered instance,
    /// or nullptr when its entry holds none. A type with no entry is a programming error.
    template <class T> static T* Get() {
        if (!Initialized()) return Detached<T>();
        const Entry* e = Find(ServiceTypeOf<T>());
        ZOO_ASSERT(e != nullptr, "ServiceLocator::Get of a type that has no entry");
        return static_cast<T*>(e->Typed());
    }

    /// Refers to a component or plain service that lives elsewhere; nothing changes if T has an entry.
    template <class T> static void Register(T& service) { Add(MakeEntry<T>(&service, nullptr)); }
    /// Takes ownership of a plain service; nothing changes (and it is dropped) if T has an entry.
    template <class T> static void Register(std::unique_ptr<T> service) {
        T* raw = service.get();
        Add(MakeEntry<T>(raw, std::move(service)));
    }
    /// Registers an empty entry for a component service that has no instance.
    template <class T> static void RegisterEmpty() { Add(MakeEntry<T>(nullptr, nullptr)); }

    static bool IsRegistered(ServiceTypeId type) { return Find(type) != nullptr; }
    template <class T> static bool IsRegistered() { return IsRegistered(ServiceTypeOf<T>()); }

    /// Every entry, in registration order.
    static const std::vector<Entry>& Services();

    /// Name under which a type is known in the registry (for messages); the class name.
    template <class T> static std::string_view NameOf() { return T::ServiceName; }

private:
    template <class T> static Entry MakeEntry(T* instance, std::unique_ptr<T> owned) {
        static_assert(std::is_base_of_v<engine::Object, T>, "services are engine::Objects (Ref-able)");
        Entry e;
        e._type = ServiceTypeOf<T>();
        e._name = std::string(T::ServiceName);
        e._isComponent = std::is_base_of_v<engine::Component, T>;
        if (instance) {
            e._object = instance;
            e._typed = instance;
            if constexpr (std::is_base_of_v<engine::Component, T>) e._component = instance;
            e._life = static_cast<engine::Object*>(instance)->Life();
        }
        e._owned = std::move(owned);
        return e;
    }
    template <class T> static T* Detached() {
        auto fresh = std::make_unique<T>();
        T* raw = fresh.get();
        KeepDetached(std::move(fresh));
        return raw;
    }
    static const Entry* Find(ServiceTypeId type);
    static void Add(Entry entry);
    static void KeepDetached(std::unique_ptr<engine::Object> instance);
};

} // namespace game
