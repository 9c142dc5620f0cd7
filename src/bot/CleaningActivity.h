#pragma once

#include "bot/Activity.h"

namespace bot {

/// Cleans garbage when nothing pays more: fetches the tool from its stand, walks onto the nearest piece
/// and stays until it is gone, and hangs the tool back when the grounds are clean.
class CleaningActivity : public Activity {
public:
    const char* Name() const override { return "clean"; }
    std::optional<Intent> Propose(const View& view) override;
};

} // namespace bot
