#pragma once

#include "engine/core/Component.h"

namespace game {

/// Removes a one-shot effect's object once its particle effect has played out (emotes, puffs).
class ParticleAutoDestroy : public engine::Component {
public:
    void Update() override;

private:
    bool _seenAlive = false;
};

} // namespace game
