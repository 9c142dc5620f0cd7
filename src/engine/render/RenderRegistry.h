#pragma once

#include "engine/core/Math.h"
#include "engine/core/World.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleEffect;

/// What a world has to draw: components add themselves while they are enabled, so the renderer walks
/// only these lists, not every object. Also holds the size of the screen the cameras project onto
/// (the front end sets it from the window; headless runs keep the default).
class RenderRegistry final : public System {
public:
    static RenderRegistry& Of(World& world) { return world.GetOrAddSystem<RenderRegistry>(); }

    Vector2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(Vector2 pixels);

    /// In the order they were enabled (draw order and "first camera / light wins" depend on it).
    const std::vector<MeshRenderer*>& Renderers() const { return _renderers.Items(); }
    const std::vector<ParticleEffect*>& Particles() const { return _particles.Items(); }
    const std::vector<Camera*>& Cameras() const { return _cameras.Items(); }
    const std::vector<Light*>& Lights() const { return _lights.Items(); }

    void Add(MeshRenderer& r) { _renderers.Add(&r); }
    void Remove(MeshRenderer& r) { _renderers.Remove(&r); }
    void Add(ParticleEffect& p) { _particles.Add(&p); }
    void Remove(ParticleEffect& p) { _particles.Remove(&p); }
    void Add(Camera& c) { _cameras.Add(&c); }
    void Remove(Camera& c) { _cameras.Remove(&c); }
    void Add(Light& l) { _lights.Add(&l); }
    void Remove(Light& l) { _lights.Remove(&l); }

private:
    /// Components enable and disable by the hundred when a park is built or a crowd comes and goes, so
    /// adding and removing are constant time: a removed entry leaves a hole, and the holes are closed
    /// (keeping the order) the next time the list is read, at most once per frame.
    template <class T> class OrderedSet {
    public:
        void Add(T* p) {
            if (_index.contains(p)) return;
            _index.emplace(p, _items.size());
            _items.push_back(p);
        }
        void Remove(T* p) {
            const auto it = _index.find(p);
            if (it == _index.end()) return;
            _items[it->second] = nullptr;
            _index.erase(it);
            ++_holes;
            // Headless runs never read the lists: without this, a crowd that comes and goes for hours
            // would leave a hole for every renderer it ever enabled.
            if (_holes > 32 && _holes * 2 > _items.size()) Items();
        }
        const std::vector<T*>& Items() const {
            if (_holes > 0) {
                std::erase(_items, nullptr);
                for (std::size_t i = 0; i < _items.size(); ++i)
                    _index[_items[i]] = i;
                _holes = 0;
            }
            return _items;
        }

    private:
        mutable std::vector<T*> _items;
        mutable std::unordered_map<T*, std::size_t> _index;
        mutable std::size_t _holes = 0;
    };

    Vector2 _screenSize{1280, 720};
    OrderedSet<MeshRenderer> _renderers;
    OrderedSet<ParticleEffect> _particles;
    OrderedSet<Camera> _cameras;
    OrderedSet<Light> _lights;
};

} // namespace engine
