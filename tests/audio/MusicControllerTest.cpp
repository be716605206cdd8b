/*
 * Checks which track the music player picks for a level, when a call restarts a track and what
 * mutes the channel. Each test starts both players through the fixture, calls the music methods
 * and reads the play log, currentTrack, the volume or the mute state. The choice of track depends
 * on LevelManager's selected level, so the tests set that before BG_play.
 */
#include "audio/AudioFixture.h"

namespace {
// StartPlayers clears the log as its last step, so only starts made by the test count; a call that
// keeps the track running adds no entry.
int Starts(const std::string& track) {
    int n = 0;
    for (auto& p : hx::Audio::PlayLog()) n += p == "Audio/Music/" + track;
    return n;
}
}  // namespace

using MusicControllerTest = AudioTest;

TEST_F(MusicControllerTest, MenuAtStartThenLevelAndComboTracksWithoutRestarts) {
    StartPlayers();
    EXPECT_EQ(music->currentTrack, 0) << "the menu track from the start";
    EXPECT_FLOAT_EQ(music->audiosource->volume, 0.3f);
    LevelManager::Instance()->iNowSelectLevelIndex = 12;
    music->BG_play();
    music->BG_play();
    EXPECT_EQ(Starts("bg_play"), 1) << "a second BG_play keeps the track running";
    EXPECT_FLOAT_EQ(music->audiosource->volume, 0.19f);
    music->BG_Combo();
    music->BG_Combo();
    EXPECT_EQ(Starts("bg_combo"), 1);
    EXPECT_FLOAT_EQ(music->audiosource->volume, 0.2f);
    music->BG_play();
    EXPECT_EQ(Starts("bg_play"), 2) << "and back to the level track";
    music->BG_Over();
    EXPECT_FLOAT_EQ(music->audiosource->volume, 0.15f);
    EXPECT_TRUE(music->bCombo);
    EXPECT_FALSE(music->bPlay);
    music->ReturnLevelMusic();
    EXPECT_EQ(music->currentTrack, 1);
    EXPECT_FLOAT_EQ(music->audiosource->volume, 0.15f) << "the volume stays";
}

TEST_F(MusicControllerTest, TrackChoiceAroundTheSpecialLevelRange) {
    StartPlayers();
    // The level track changes at 10000 but the combo track only at 10001, so level 10000 pairs
    // track 3 with combo track 2.
    struct {
        int level, play, combo;
    } cases[] = {{9999, 1, 2}, {10000, 3, 2}, {10001, 3, 4}, {80001, 3, 4}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelManager::Instance()->iNowSelectLevelIndex = c.level;
        music->BG_menu();
        music->BG_play();
        EXPECT_EQ(music->currentTrack, c.play);
        EXPECT_EQ(MusicController::LevelNowMusicIndex, c.play);
        music->BG_Combo();
        EXPECT_EQ(music->currentTrack, c.combo);
        // Takes off the combo mark, so no row begins with the one left by the row before.
        music->bCombo = false;
    }
}

TEST_F(MusicControllerTest, SwitchAdvertsAndTheLoadingCover) {
    StartPlayers(1, 0);
    EXPECT_FALSE(MusicController::MusicSwitch);
    EXPECT_TRUE(music->audiosource->mute());
    music->BG_play();
    EXPECT_TRUE(music->audiosource->mute()) << "a track starts muted while the music is off";
    // The return from an advert follows the switch: muted here with the music off, audible at the
    // end of the test with it on.
    music->AdReturnOpenMp3();
    EXPECT_TRUE(music->audiosource->mute());
    music->MusicON();
    EXPECT_FALSE(music->audiosource->mute());
    EXPECT_EQ(TestScript::Instance()->GetInt(DataManager::SDBNO + "DB_MusicSwitch", -1), 1);
    music->LoadingOFF();
    EXPECT_TRUE(music->audiosource->mute());
    music->BG_menu();
    EXPECT_FALSE(music->audiosource->mute()) << "the next track brings the music back";
    music->PlayAdCloseMp3();
    EXPECT_TRUE(music->audiosource->mute());
    music->AdReturnOpenMp3();
    EXPECT_FALSE(music->audiosource->mute());

    // Music and effects are separate channels: switching the music off leaves the effects on.
    music->MusicOFF();
    EXPECT_TRUE(music->audiosource->mute());
    EXPECT_FALSE(sound->audiosource->mute());
}
