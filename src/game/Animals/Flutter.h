#pragma once

#include "engine/core/Component.h"

namespace game {

/// Bobs a butterfly's model up and down a little while it flies and flaps its two wing pivots
/// ("WingLPivot", "WingRPivot"), each butterfly at its own pace. Starts on the first frame.
class Flutter final : public engine::Component {
public:
    void Start() override;
};

} // namespace game
