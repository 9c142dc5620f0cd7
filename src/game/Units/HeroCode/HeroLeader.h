#pragma once

#include "engine/core/Ref.h"
#include "game/Animals/IAnimalsReleaser.h"
#include "game/Units/UnitLeader.h"

namespace engine {
class SceneObject;
}

namespace game {

class WildAnimalsMonitor;

/// The keeper's line of followers: a pick-up buzz and sound, and a "full" sign over him while the line
/// holds as many animals as he may lead.
class HeroLeader : public UnitLeader, public IAnimalsReleaser {
public:
    void SetFullIndicator(engine::SceneObject* indicator);

    void PickUp(Animal& animal) override;
    void Remove(Animal& animal) override;
    /// The keeper walked into a release zone: every follower of these kinds that was caught in the area
    /// of `home` (any area without one) goes back to the wild. The others keep their places: an animal
    /// let go in another area would walk right across the park to its own.
    void ReleaseAnimals(const std::vector<AnimalType>& types,
                        const WildAnimalsMonitor* home = nullptr) override;

    bool FullShown() const;

    void Start() override;

private:
    void RefreshFullSign();
    engine::Ref<engine::SceneObject> _fullIndicator;
};

} // namespace game
