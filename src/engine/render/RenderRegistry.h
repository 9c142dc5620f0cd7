#pragma once

#include "engine/core/Math.h"
#include "engine/core/World.h"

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

    const std::vector<MeshRenderer*>& Renderers() const { return _renderers; }
    const std::vector<ParticleEffect*>& Particles() const { return _particles; }
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<Light*>& Lights() const { return _lights; }

    void Add(MeshRenderer& r) { AddTo(_renderers, &r); }
    void Remove(MeshRenderer& r) { RemoveFrom(_renderers, &r); }
    void Add(ParticleEffect& p) { AddTo(_particles, &p); }
    void Remove(ParticleEffect& p) { RemoveFrom(_particles, &p); }
    void Add(Camera& c) { AddTo(_cameras, &c); }
    void Remove(Camera& c) { RemoveFrom(_cameras, &c); }
    void Add(Light& l) { AddTo(_lights, &l); }
    void Remove(Light& l) { RemoveFrom(_lights, &l); }

private:
    template <class T> static void AddTo(std::vector<T*>& v, T* p) {
        for (T* q : v)
            if (q == p) return;
        v.push_back(p);
    }
    template <class T> static void RemoveFrom(std::vector<T*>& v, T* p) { std::erase(v, p); }

    Vector2 _screenSize{1280, 720};
    std::vector<MeshRenderer*> _renderers;
    std::vector<ParticleEffect*> _particles;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
};

} // namespace engine
