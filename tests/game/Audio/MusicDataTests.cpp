#include "game/Audio/MusicData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Each park has a few loops of its own, calm and light: long enough not to nag, soft (well under full
// scale, never silent), the same on every run, and not the other park's tunes.
TEST(ParkMusic, EachParkHasAFewCalmLoopsOfItsOwn) {
    const auto zoo = game::MusicData::Compose(game::GameType::Default);
    const auto dinos = game::MusicData::Compose(game::GameType::Dinosaurs);
    for (const auto* park : {&zoo, &dinos}) {
        ASSERT_GE(park->size(), 3u);
        for (const engine::AudioClip& loop : *park) {
            EXPECT_EQ(loop.SampleRate(), game::MusicData::SampleRate) << loop.Name();
            EXPECT_GE(loop.Duration(), 15.0f) << loop.Name();
            EXPECT_LE(loop.Duration(), 40.0f) << loop.Name();
            float peak = 0;
            double energy = 0;
            for (float v : loop.Samples()) {
                peak = std::max(peak, std::abs(v));
                energy += static_cast<double>(v) * v;
            }
            const double rms = std::sqrt(energy / static_cast<double>(loop.Samples().size()));
            EXPECT_LT(peak, 0.9f) << loop.Name();
            EXPECT_GT(rms, 0.02) << loop.Name();
            EXPECT_LT(rms, 0.25) << loop.Name();
        }
        for (std::size_t i = 1; i < park->size(); ++i)
            EXPECT_NE((*park)[i].Samples(), (*park)[0].Samples()) << "loops " << i << " and 0 are the same";
    }
    EXPECT_NE(zoo[0].Samples(), dinos[0].Samples());
    EXPECT_EQ(game::MusicData::Compose(game::GameType::Default)[1].Samples(), zoo[1].Samples());
}

} // namespace
