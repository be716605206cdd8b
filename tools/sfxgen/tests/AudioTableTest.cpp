/*
 * Checks that the audio table, the names the game plays, the clips on disk and the effect
 * catalogue agree with each other. The fixture parses the table into rows_ before each test, and
 * the tests then compare those rows in both directions: played names must have rows and rows must
 * have clips, while catalogued effects must be used by some row. A separate test without the
 * fixture feeds small broken tables to the same parser and checks the reason it gives for refusing
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ClipAnalysis.h"
#include "Effects.h"
#include "WavFile.h"

namespace {

using sfxtest::AudioRow;

// Every name the sound player is asked to know.
const std::vector<std::string> kPlayerNames = {
    "ButtonClick",
    "FireworkBurst",
    "FireworksShoot",
    "b_air",
    "b_bingshuang",
    "b_boom",
    "b_bounce_bucket_hit",
    "b_change",
    "b_color_ball",
    "b_enter_buchet",
    "b_enter_buchet_1",
    "b_fire",
    "b_guadian",
    "b_hit_no_match",
    "b_ice",
    "b_lightning",
    "b_lock_destroy",
    "b_remain_10_bubbles",
    "b_shoot",
    "b_spider_web_attach",
    "b_spikey",
    "b_stone",
    "b_wood",
    "button",
    "combo1",
    "combo2",
    "combo3",
    "flower_growing",
    "item_boom",
    "item_use",
    "magic_ball",
    "role_elf_cry",
    "role_girl_anger",
    "role_girl_cry",
    "role_girl_happy",
    "role_girl_wait",
    "role_girl_win",
    "role_girl_worry",
    "sfx_bubbles_deadlline",
    "sfx_laser",
    "sfx_snails_scared",
    "sfx_snails_shield",
    "skill_super_1",
    "skill_super_2",
    "skill_super_3",
    "skill_super_4",
    "skill_use",
    "ui_Recover_swoop",
    "ui_button_pinwheel",
    "ui_coin",
    "ui_collect",
    "ui_flower_open",
    "ui_game_complete",
    "ui_game_start",
    "ui_get_fortune_",
    "ui_info_swoop",
    "ui_life",
    "ui_life_fly",
    "ui_lose",
    "ui_popup_start_level_appear",
    "ui_popup_start_level_disappear",
    "ui_reward",
    "ui_save",
    "ui_star",
    "ui_target_item",
    "ui_wheel_button_down",
    "ui_wheel_rot_end_1",
    "ui_wheel_rot_start",
    "ui_win",
    "ui_winstar1",
    "ui_winstar2",
    "ui_winstar3",
    "vo_elf_save",
    "vo_role_cheers",
    "vo_role_save",
    "vo_role_shoot",
};

// Names the board, the HUD and the map play on top of those: the web breaking, the boss being
// hit, a level unlocking on the map, and the voice lines picked at random by number
// ("vo_elf_save" + 1..3 when an elf is freed, "vo_role_shoot" + 1..4 when the girl shoots).
const std::vector<std::string> kOtherPlayedNames = {
    "b_spider_web_destroy", "sfx_snails_hit", "ui_level_unlocked", "vo_elf_save1",   "vo_elf_save2",
    "vo_elf_save3",         "vo_role_shoot1", "vo_role_shoot2",    "vo_role_shoot3", "vo_role_shoot4",
};

// Googletest builds a new fixture object for each test, so the table is read again each time and
// no test sees another's rows. A fatal failure in SetUp skips the test body, which keeps the loops
// below from passing on a table that did not parse.
class AudioTable : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(sfxtest::ReadAudioTable(sfxtest::AudioTablePath(), rows_, error)) << error;
    }

    std::set<std::string> Keys() const {
        std::set<std::string> keys;
        for (const AudioRow& row : rows_) keys.insert(row.key);
        return keys;
    }

    std::vector<AudioRow> rows_;
};

TEST_F(AudioTable, EveryRowNamesAnMp3Clip) {
    EXPECT_FALSE(rows_.empty());
    for (const AudioRow& row : rows_) {
        // The length check comes on top of the suffix check because a bare ".mp3" would pass the
        // latter and lead to a clip called just ".wav".
        EXPECT_TRUE(row.name.size() > 4 && row.name.ends_with(".mp3"))
            << row.key << ": clip name \"" << row.name << "\" should be a file name ending .mp3";
    }
}

// Works in one direction only: a row whose key is in neither list is accepted. A name newly played
// by the game has to be added to one of the lists before this test can notice that its row is
// absent.
TEST_F(AudioTable, CoversEveryNameTheGamePlays) {
    std::set<std::string> keys = Keys();
    for (const auto* list : {&kPlayerNames, &kOtherPlayedNames}) {
        for (const std::string& name : *list)
            EXPECT_TRUE(keys.count(name)) << "no row for \"" << name << "\"";
    }
}

TEST_F(AudioTable, EveryRowLoadsAGeneratedMonoClip) {
    for (const AudioRow& row : rows_) {
        SCOPED_TRACE(row.key);
        std::filesystem::path clip = sfxtest::ClipPathFor(row.name);
        // ASSERT ends the whole test at the first absent clip, whereas an unreadable one is caught
        // below and the loop goes on to the next row. The existence check gives a clearer message
        // than the "cannot open" that ReadWav would throw.
        ASSERT_TRUE(std::filesystem::exists(clip)) << clip << " was not generated";
        try {
            sfx::WavFile wav = sfx::ReadWav(clip);
            EXPECT_EQ(wav.channels, 1);
            EXPECT_EQ(wav.sampleRate, 44100);
            EXPECT_GT(wav.Frames(), 0u);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST_F(AudioTable, EveryGeneratedEffectIsListed) {
    std::set<std::string> listedFiles;
    // Goes through ClipPathFor so that the name matches what is loaded: "b_ice.mp3" becomes
    // ".../b_ice.wav" and its stem "b_ice", the form compared with effect.file. Several rows may
    // share one clip, which the set folds into one entry.
    for (const AudioRow& row : rows_) listedFiles.insert(sfxtest::ClipPathFor(row.name).stem().string());
    for (const sfx::EffectDef& effect : sfx::EffectCatalogue()) {
        EXPECT_TRUE(listedFiles.count(effect.file)) << effect.file << ".wav is made but no row plays it";
    }
}

// The table checker itself must refuse the mistakes that would stop the game's table load or
// leave a sound without its clip.
TEST(AudioTableFormat, RejectsBrokenTables) {
    // `expected` is a fragment of the error message, so rewording a message in ReadAudioTable can
    // break a case here.
    struct Case {
        const char* what;
        const char* text;
        const char* expected;
    };
    // Each text carries a single mistake, so that an earlier check in the parser cannot hide the
    // one being tested. In the missing field case the row splits into 3 parts, counting the empty
    // one after the last comma, against 4 in the column line.
    const Case cases[] = {
        {"no trailing separator on the column line", "c\nkey,name,remark\na1,a1.mp3,x,\n", "trailing ','"},
        {"duplicate key", "c\nkey,name,remark,\na1,a1.mp3,x,\na1,a2.mp3,y,\n", "duplicate"},
        {"empty line inside", "c\nkey,name,remark,\na1,a1.mp3,x,\n\nb1,b1.mp3,y,\n", "empty line"},
        {"missing field", "c\nkey,name,remark,\na1,a1.mp3,\n", "fields"},
        {"windows line ends", "c\r\nkey,name,remark,\r\na1,a1.mp3,x,\r\n", "carriage return"},
        {"no final newline", "c\nkey,name,remark,\na1,a1.mp3,x,", "must end"},
    };
    std::filesystem::path path = std::filesystem::temp_directory_path() / "sfxgen_table_case.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner braces close the stream, and so flush it, before the parser opens the same
            // path. Binary mode keeps "\r\n" and "\n" exactly as spelled in the case, and trunc
            // clears the text of the previous case.
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << c.text;
        }
        std::vector<AudioRow> rows;
        std::string error;
        EXPECT_FALSE(sfxtest::ReadAudioTable(path, rows, error));
        // A refusal alone proves little, since the table could be turned down for some other
        // reason; the fragment ties it to the intended check.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find(path.string()), std::string::npos) << "the message names the file: " << error;
    }
    std::filesystem::remove(path);
}

}  // namespace
