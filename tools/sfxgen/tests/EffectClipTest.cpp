#include <gtest/gtest.h>

#include <exception>
#include <map>
#include <string>
#include <vector>

#include "ClipAnalysis.h"
#include "Dsp.h"
#include "Effects.h"
#include "WavFile.h"

namespace {

struct Clip {
    std::string key;
    sfx::WavFile wav;
    std::vector<float> signal;
};

// Every clip the audio table points at, read once for the whole suite.
class EffectClips : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        clips_.clear();
        loadError_.clear();
        std::vector<sfxtest::AudioRow> rows;
        std::string error;
        if (!sfxtest::ReadAudioTable(sfxtest::AudioTablePath(), rows, error)) {
            loadError_ = error;
            return;
        }
        for (const sfxtest::AudioRow& row : rows) {
            try {
                sfx::WavFile wav = sfx::ReadWav(sfxtest::ClipPathFor(row.name));
                std::vector<float> signal = sfxtest::Channel(wav, 0);
                clips_.push_back({row.key, std::move(wav), std::move(signal)});
            } catch (const std::exception& e) {
                loadError_ += std::string(e.what()) + "\n";
            }
        }
    }
    static void TearDownTestSuite() { clips_.clear(); }
    void SetUp() override { ASSERT_TRUE(loadError_.empty()) << loadError_; }

    static const Clip& Get(const std::string& key) {
        for (const Clip& clip : clips_) {
            if (clip.key == key) return clip;
        }
        static const Clip missing{};
        ADD_FAILURE() << "no clip for " << key;
        return missing;
    }

    static inline std::vector<Clip> clips_;
    static inline std::string loadError_;
};

TEST_F(EffectClips, PeakIsHealthyAndNothingClips) {
    for (const Clip& clip : clips_) {
        double peak = sfxtest::PeakDbfs(clip.wav.samples);
        EXPECT_GE(peak, -6.0) << clip.key << " is too quiet";
        EXPECT_LE(peak, -0.5) << clip.key << " leaves no headroom";
        EXPECT_EQ(sfxtest::ClippedSamples(clip.wav.samples), 0u) << clip.key << " has clipped samples";
    }
}

TEST_F(EffectClips, StartAtOnceAndHaveNoSilentHole) {
    for (const Clip& clip : clips_) {
        sfxtest::Body body = sfxtest::FindBody(clip.signal, clip.wav.sampleRate);
        // A late start would make every hit feel laggy.
        EXPECT_LE(body.start, 0.01) << clip.key << " starts late";
        EXPECT_LT(body.longestGap, 0.1) << clip.key << " falls silent inside the sound";
        EXPECT_LE(clip.wav.Seconds() - body.end, 0.2) << clip.key << " ends in a long silent tail";
    }
}

// A pattern is a whole name, or a prefix when it ends with '*'.
bool Matches(const std::string& key, const std::string& pattern) {
    if (!pattern.empty() && pattern.back() == '*')
        return key.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
    return key == pattern;
}

// Length by use: a click must be over before the next tap, a jingle must carry the moment.
TEST_F(EffectClips, LengthFitsItsUse) {
    struct Use {
        std::vector<std::string> patterns;
        double minSeconds;
        double maxSeconds;
    };
    const Use uses[] = {
        {{"ButtonClick", "button", "ui_wheel_button_down"}, 0.02, 0.4},  // clicks
        {{"ui_info_swoop", "ui_Recover_swoop", "ui_popup_start_level_*"}, 0.1, 0.6},
        {{"b_shoot", "b_hit_no_match", "b_change", "b_boom", "b_air", "b_stone", "b_enter_buchet",
          "b_bounce_bucket_hit", "sfx_snails_hit"},
         0.05,
         0.7},                                                  // taps and pops of a single shot
        {{"ui_win", "ui_lose", "ui_game_complete"}, 1.5, 3.0},  // jingles
        {{"ui_wheel_rot_start"}, 1.5, 3.5},                     // lasts while the wheel speeds up
        {{"skill_super_*"}, 0.8, 3.0},
        {{"vo_role_shoot*"}, 0.1, 0.5},  // a quick shout that does not pile up shot after shot
        {{"role_*", "vo_*"}, 0.15, 1.8},
        {{"*"}, 0.05, 2.0},  // everything else
    };
    for (const Clip& clip : clips_) {
        for (const Use& use : uses) {
            bool matches = false;
            for (const std::string& pattern : use.patterns) matches = matches || Matches(clip.key, pattern);
            if (!matches) continue;
            EXPECT_GE(clip.wav.Seconds(), use.minSeconds) << clip.key;
            EXPECT_LE(clip.wav.Seconds(), use.maxSeconds) << clip.key;
            break;
        }
    }
}

TEST_F(EffectClips, NumberedSeriesRiseInPitch) {
    for (const std::vector<std::string>& series :
         {std::vector<std::string>{"ui_winstar1", "ui_winstar2", "ui_winstar3"},
          std::vector<std::string>{"combo1", "combo2", "combo3"}}) {
        double previous = 0.0;
        for (const std::string& key : series) {
            const Clip& clip = Get(key);
            double pitch = sfxtest::DominantFrequency(clip.signal, clip.wav.sampleRate);
            EXPECT_GT(pitch, previous * 1.05) << key << " should sound higher than the one before";
            previous = pitch;
        }
    }
}

// The build writes the files once; they must be exactly what the synthesis makes now, and the
// synthesis must make the same clip every time.
TEST_F(EffectClips, FilesAreTheCurrentDeterministicSynthesis) {
    for (const sfx::EffectDef& effect : sfx::EffectCatalogue()) {
        std::vector<std::int16_t> rendered = sfx::ToPcm16(sfx::RenderEffect(effect));
        try {
            sfx::WavFile onDisk = sfx::ReadWav(sfxtest::AudioDir() / (std::string(effect.file) + ".wav"));
            EXPECT_TRUE(onDisk.samples == rendered) << effect.file << ".wav differs from a fresh render";
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

}  // namespace
