#pragma once

namespace game {

/// Whoever takes the pay desk's cash (the keeper's money collector): the desk sends bundles flying to him
/// and has him play the collection's sound and buzz.
class ICashCollector {
public:
    virtual ~ICashCollector() = default;
    /// `withProgression`: continue a rising run; `firstPickUpSfx`: the take-cash sound rather than the
    /// plain pick-up.
    virtual void PlayCollectFx(bool withProgression, bool firstPickUpSfx) = 0;
};

} // namespace game
