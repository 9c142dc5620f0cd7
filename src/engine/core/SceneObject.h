#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeSlot.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Transform;
class World;

/// A named thing in a scene: an active flag, a physics layer, a Transform and components.
/// Create objects through Scene::CreateObject or World::Instantiate; destroy them with Destroy().
class SceneObject final : public Object {
public:
    SceneObject(World& world, Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    /// Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    /// Runs Awake (first time) and OnEnable, or OnDisable, on the components whose activity changes.
    void SetActive(bool active);

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }
    World& GetWorld() const { return *_world; }

    template <class T, class... A> T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c), Component::HooksOf<T>());
        return ref;
    }
    /// First component that is a T (a class or an interface), or nullptr.
    template <class T> T* GetComponent() const {
        // Asked every frame for the same few types: each answer is kept until the list of components changes.
        const std::size_t slot = TypeSlot<SceneObject, T>();
        for (const FoundComponent& f : _found)
            if (f.Slot == slot) return static_cast<T*>(f.Item);
        T* found = nullptr;
        for (const auto& c : _components)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        _found.push_back({slot, found});
        return found;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    /// This object first, then its descendants depth first; objects inactive in the hierarchy are skipped
    /// unless `includeInactive`.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object first, then its ancestors.
    template <class T> T* GetComponentInParent() const;
    template <class T> bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// Deferred to the end of the frame; children go with their parent.
    void Destroy();
    bool IsDestroying() const { return _pendingDestroy; }

private:
    friend class World;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    void AttachComponent(std::unique_ptr<Component> c, std::uint8_t hooks);

    World* _world;
    Scene* _scene;
    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _pendingDestroy = false;
    bool _dying = false; // its destruction hooks are running: nothing on it may wake or enable again
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    // GetComponent's answers by type (TypeSlot<SceneObject, T>), the T* as void*; cleared with every
    // change to `_components`.
    struct FoundComponent {
        std::size_t Slot;
        void* Item;
    };
    mutable std::vector<FoundComponent> _found;
    void ComponentsChanged() { _found.clear(); }
    std::uint64_t _order = 0; ///< place in its scene's list (World::NextOrder)
};

} // namespace engine

// Transform.h defines the hierarchy searches, which need both classes complete.
#include "engine/core/Transform.h"

namespace engine {
// Inline: every hot loop asks a component for these.
inline Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}
inline World& Component::GetWorld() const {
    return _owner->GetWorld();
}
template <class T> T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}
} // namespace engine
