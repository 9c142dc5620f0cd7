/*
 * Holds an object's components, layer and active flag, and tells the world when they change after
 * construction. The constructor puts the Transform in as the first component, and
 * ActiveInHierarchy walks up from it through the parents.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, Scene& scene, std::string name)
    : _world(&world), _scene(&scene), _name(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->_owner = this;
    _transform = t.get();
    _components.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Every component is marked dead before the first is freed, since members are destroyed only
    // after this body.
    for (auto& c : _components)
        c->MarkDead();
    MarkDead();
}

void SceneObject::SetLayer(int layer) {
    _layer = layer;
    _world->TouchLayers();
}

void SceneObject::SetLayerRecursively(int layer) {
    _layer = layer;
    _world->TouchLayers();
    for (Transform* c : _transform->Children())
        c->Owner().SetLayerRecursively(layer);
}

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = _transform; t; t = t->Parent())
        if (!t->Owner()._activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Comes before RefreshActivity, so that a search made from the hooks it runs does not get
    // results kept from the old state.
    _world->TouchStructure();
    _world->RefreshActivity(*this);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c, std::uint8_t hooks) {
    c->_owner = this;
    c->_hooks = hooks;
    Component& ref = *c;
    _components.push_back(std::move(c));
    // Drops GetComponent's kept answers, a kept nullptr included, before the world is told of the
    // new component.
    ComponentsChanged();
    _world->OnComponentAttached(ref);
}

void SceneObject::Destroy() {
    _world->Destroy(*this);
}

} // namespace engine
