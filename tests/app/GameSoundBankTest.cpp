#include "app/GameSoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

namespace {

constexpr int kRate = 22050;

// The strongest frequency between 300 Hz and 4 kHz, by probing a grid of frequencies (Goertzel-like).
double LoudestHz(const std::vector<float>& s) {
    double best = 0, bestPower = 0;
    const size_t n = std::min<size_t>(s.size(), kRate / 8);  // the first eighth of a second
    for (double hz = 300; hz < 4000; hz *= 1.005) {
        std::complex<double> sum = 0;
        for (size_t i = 0; i < n; ++i) sum += double(s[i]) * std::polar(1.0, -2 * M_PI * hz * i / kRate);
        if (std::norm(sum) > bestPower) bestPower = std::norm(sum), best = hz;
    }
    return best;
}

}  // namespace

TEST(GameSoundBankTest, EveryNamedSoundExistsAndStaysInRange) {
    const std::vector<std::string> names = GameSoundNames();
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names.front(), "Coin_1");
    EXPECT_EQ(names.back(), "GameClear");
    for (const std::string& name : names) {
        const std::vector<float> samples = ComposeGameSound(name, kRate);
        ASSERT_FALSE(samples.empty()) << name;
        const float peak = std::fabs(*std::max_element(
            samples.begin(), samples.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 0.71f) << name;  // headroom: never clips
    }
    EXPECT_TRUE(ComposeGameSound("Coin_9", kRate).empty());
    // Music loops are long, coin sounds are short.
    EXPECT_GT(ComposeGameSound("Main", kRate).size(), size_t(8 * kRate));
    EXPECT_LT(ComposeGameSound("Coin_1", kRate).size(), size_t(kRate / 2));
}

TEST(GameSoundBankTest, CoinSoundsRiseInPitch) {
    double previous = 0;
    for (int i = 1; i <= 8; ++i) {
        const double hz = LoudestHz(ComposeGameSound("Coin_" + std::to_string(i), kRate));
        EXPECT_GT(hz, previous * 1.04) << "Coin_" << i;  // at least a semitone above the one before
        previous = hz;
    }
}
