#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class World;

/// A loaded scene: it owns its objects. The World keeps the active scene and the scene of kept objects.
class Scene {
public:
    Scene(World& world, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    /// Position of the scene in the registration order; -1 for the scene of kept objects.
    int BuildIndex() const { return _buildIndex; }
    World& GetWorld() const { return *_world; }

    /// A new object in this scene (or under `parent`, in the parent's scene).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Live objects that have no parent, in creation order.
    std::vector<SceneObject*> RootObjects() const;
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return _objects; }
    /// First object with this name (active or not), or nullptr.
    SceneObject* Find(const std::string& name) const;

private:
    friend class World;
    friend class Transform;
    World* _world;
    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<SceneObject>> _objects;
};

} // namespace engine
