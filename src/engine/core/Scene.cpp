/*
 * Creates objects in the scene that owns them and searches that list. CreateObject stamps a new
 * object with the world's next order number, appends it to the owning scene and only then links it
 * under its parent; RootObjects and Find walk the list front to back.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex)
    : _world(&world), _name(std::move(name)), _buildIndex(buildIndex) {
    _world->TouchMembership();
}

Scene::~Scene() {
    _world->TouchMembership();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    // The parent decides the scene: called on the active scene with a parent in the kept one, the
    // object goes to the kept one.
    Scene& home = parent ? parent->Owner().GetScene() : *this;
    _world->TouchStructure();
    auto obj = std::make_unique<SceneObject>(*_world, home, std::move(name));
    SceneObject& ref = *obj;
    ref._order = _world->NextOrder();
    home._objects.push_back(std::move(obj));
    if (parent) {
        ref.GetTransform()._parent = parent;
        parent->_children.push_back(&ref.GetTransform());
    }
    return ref;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    for (const auto& o : _objects)
        if (!o->GetTransform().Parent() && o->IsAlive()) out.push_back(o.get()); // dead ones wait to be freed
    return out;
}

SceneObject* Scene::Find(const std::string& name) const {
    for (const auto& o : _objects)
        if (o->Name() == name && !o->IsDestroying()) return o.get();
    return nullptr;
}

} // namespace engine
