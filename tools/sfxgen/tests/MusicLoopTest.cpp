/*
 * Holds the rendered music files to the catalogue that describes them: length, loudness, silence,
 * the loop point and brightness. The suite set-up decodes each catalogue track once and splits it
 * into channels, and the fixture tests then read those shared static vectors without changing
 * them. Read errors are gathered as text during set-up and reported by SetUp before a test body
 * can index the list. The last test uses no files; it feeds made-up signals to the same seam
 * measure that the loop test relies on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "ClipAnalysis.h"
#include "Dsp.h"
#include "Music.h"
#include "WavFile.h"

namespace {

struct Loop {
    std::string file;
    sfx::WavFile wav;
    std::vector<float> left;
    std::vector<float> right;
};

class MusicLoops : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Static members outlive one run of the suite, so a repeated run in the same process would
        // otherwise begin with the old error text.
        loops_.clear();
        loadError_.clear();
        for (const sfx::TrackDef& track : sfx::MusicCatalogue()) {
            // One unreadable track does not stop the others, so the message names every bad one.
            // The failed track leaves no entry and shifts those after it, which is why SetUp must
            // stop the tests.
            try {
                sfx::WavFile wav =
                    sfx::ReadWav(sfxtest::AudioDir() / "Music" / (std::string(track.file) + ".wav"));
                std::vector<float> left = sfxtest::Channel(wav, 0);
                // A mono file gets a copy of its left channel, so the per-channel checks still
                // have data; the channel count is tested separately.
                std::vector<float> right = wav.channels > 1 ? sfxtest::Channel(wav, 1) : left;
                loops_.push_back({track.file, std::move(wav), std::move(left), std::move(right)});
            } catch (const std::exception& e) {
                loadError_ += std::string(e.what()) + "\n";
            }
        }
    }
    static void TearDownTestSuite() { loops_.clear(); }
    void SetUp() override { ASSERT_TRUE(loadError_.empty()) << loadError_; }

    static inline std::vector<Loop> loops_;
    static inline std::string loadError_;
};

TEST_F(MusicLoops, FiveStereoLoopsOfWholeBars) {
    // The music player indexes 0 menu, 1 level, 2 combo, 3 and 4 the challenge stages' pair.
    ASSERT_EQ(loops_.size(), 5u);
    for (std::size_t i = 0; i < loops_.size(); ++i) {
        const Loop& loop = loops_[i];
        SCOPED_TRACE(loop.file);
        EXPECT_EQ(loop.wav.channels, 2);
        EXPECT_EQ(loop.wav.sampleRate, 44100);
        EXPECT_GE(loop.wav.Seconds(), 16.0);
        EXPECT_LE(loop.wav.Seconds(), 32.0);
        // Loops are stored in catalogue order, so index i means the same track in both lists. The
        // frame count must match exactly, with no tolerance.
        EXPECT_EQ(loop.wav.Frames(), sfx::LoopFrames(sfx::MusicCatalogue()[i]))
            << "a loop that is not a whole number of bars drifts off the beat when it repeats";
    }
}

TEST_F(MusicLoops, LevelsAreHealthyAndPlayThroughout) {
    for (const Loop& loop : loops_) {
        SCOPED_TRACE(loop.file);
        double peak = sfxtest::PeakDbfs(loop.wav.samples);
        // In linear terms the highest sample lies between about 0.50 and 0.94 of full scale.
        EXPECT_GE(peak, -6.0);
        EXPECT_LE(peak, -0.5);
        EXPECT_EQ(sfxtest::ClippedSamples(loop.wav.samples), 0u);
        // Background music sits under the effects: well below full scale on average.
        EXPECT_LT(sfxtest::RmsDbfs(loop.wav.samples), -12.0);
        for (const std::vector<float>* channel : {&loop.left, &loop.right}) {
            sfxtest::Body body = sfxtest::FindBody(*channel, loop.wav.sampleRate);
            // At 44100 Hz, 0.01 s is 441 frames.
            EXPECT_LE(body.start, 0.01);
            EXPECT_LT(body.longestGap, 0.1);
            EXPECT_GE(body.end, loop.wav.Seconds() - 0.01) << "music must not fade out before the loop point";
        }
    }
}

TEST_F(MusicLoops, EndFlowsIntoStartWithoutAClick) {
    for (const Loop& loop : loops_) {
        EXPECT_LE(sfxtest::SeamJumpRatio(loop.left, loop.wav.sampleRate), 1.5)
            << loop.file << " left channel clicks at the loop point";
        EXPECT_LE(sfxtest::SeamJumpRatio(loop.right, loop.wav.sampleRate), 1.5)
            << loop.file << " right channel clicks at the loop point";
    }
}

TEST_F(MusicLoops, ComboMusicIsBrighterThanItsLevelMusic) {
    ASSERT_EQ(loops_.size(), 5u);
    // Each pair holds list positions, the level track first and its combo track second.
    for (auto [level, combo] : {std::pair{1, 2}, std::pair{3, 4}}) {
        const Loop& calm = loops_[static_cast<std::size_t>(level)];
        const Loop& busy = loops_[static_cast<std::size_t>(combo)];
        EXPECT_GT(sfxtest::SpectralCentroid(busy.left, 44100), sfxtest::SpectralCentroid(calm.left, 44100))
            << busy.file << " should sound brighter than " << calm.file;
    }
}

// The seam check has to see a real cut, or the test above proves nothing.
TEST(SeamCheck, TellsASeamlessLoopFromACutOne) {
    const int rate = 44100;
    // The signal lasts exactly one second, so the cycle count is also the frequency in Hz.
    auto tone = [&](double cycles) {
        std::vector<float> signal(rate);
        for (int i = 0; i < rate; ++i) {
            signal[static_cast<std::size_t>(i)] =
                static_cast<float>(0.5 * std::sin(2.0 * M_PI * cycles * i / rate));
        }
        return signal;
    };
    EXPECT_LE(sfxtest::SeamJumpRatio(tone(220.0), rate), 1.5) << "whole cycles join cleanly";
    // With 220.5 cycles the wave falls to zero at the end and rises again from sample 0. The
    // levels nearly meet but the direction flips, so the measure has to notice a kink, not just a
    // step.
    EXPECT_GT(sfxtest::SeamJumpRatio(tone(220.5), rate), 3.0) << "half a cycle short jumps at the seam";

    // A loud chord in the first half, then a quiet note that the end of the file cuts off
    // instead of wrapping it onto the start: faint, but a click all the same.
    std::vector<float> cut(rate, 0.0f);
    // The slow sine envelope is zero at both ends of this half, so the chord itself adds no edge.
    for (int i = 0; i < rate / 2; ++i) {
        double t = static_cast<double>(i) / rate;
        cut[static_cast<std::size_t>(i)] =
            static_cast<float>(0.8 * std::sin(M_PI * 2.0 * t) * std::sin(2.0 * M_PI * 262.0 * t));
    }
    // The note ends near 0.0025 and sample 0 is 0. That step is tiny beside the chord's 0.8, so a
    // measure scaled by the loudest part of the file would miss it.
    for (int i = rate / 2; i < rate; ++i) {
        double t = static_cast<double>(i - rate / 2) / rate;
        cut[static_cast<std::size_t>(i)] += static_cast<float>(0.01 * std::sin(2.0 * M_PI * 330.0 * t + 0.3));
    }
    EXPECT_GT(sfxtest::SeamJumpRatio(cut, rate), 3.0);
}

}  // namespace
