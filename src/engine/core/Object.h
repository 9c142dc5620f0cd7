#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// Shared liveness flag of a scene object or component. Refs hold it, so a destroyed target reads empty.
struct LifeState {
    bool alive = true;
};

/// Base of everything that lives in a scene and can be referred to with Ref<T>.
class Object {
public:
    Object() : _life(std::make_shared<LifeState>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _life->alive = false; }

    /// False once the engine has destroyed the object (at the end of the frame Destroy was called in).
    bool IsAlive() const { return _life->alive; }
    const std::shared_ptr<LifeState>& Life() const { return _life; }

protected:
    void MarkDead() { _life->alive = false; }

private:
    std::shared_ptr<LifeState> _life;
};

} // namespace engine
