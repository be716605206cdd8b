/*
 * Checks when the sound player lets a named sound through: the repeat guard, the once-per-level
 * rule for voice lines, the immediate flag and the mute switch. The tests ask for names with
 * playNow or play and count entries in the play log, so they see plays and not loudness. Game time
 * is moved with Ms between requests, because the guard depends on the gap. ClearPlay gives the
 * voice lines their turn back.
 */
#include "audio/AudioFixture.h"

using SoundControllerTest = AudioTest;

TEST_F(SoundControllerTest, RepeatGuardLetsANameSoundOncePerGuardTime) {
    StartPlayers();
    struct {
        int gapMs;
        // With a guard of 300 ms a gap of exactly 300 is still refused; 320, one 20 ms frame
        // later, is the first to pass.
        int plays;
    } cases[] = {{200, 1}, {300, 1}, {320, 2}, {400, 2}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.gapMs);
        // Lets the guard of the previous row run out, since clearing the log does not reset it and
        // the first play could be refused.
        Ms(1000);
        hx::Audio::ClearPlayLog();
        sound->playNow("ui_coin", false, 300);
        Ms(c.gapMs);
        sound->playNow("ui_coin", false, 300);
        EXPECT_EQ(Sounded("ui_coin"), c.plays);
    }
    // Each name has its own guard; an immediate play skips it.
    hx::Audio::ClearPlayLog();
    Ms(1000);
    sound->playNow("ui_coin", false, 300);
    sound->playNow("ui_star", false, 300);
    sound->playNow("ui_coin", true, 300);
    EXPECT_EQ(Sounded("ui_coin"), 2);
    EXPECT_EQ(Sounded("ui_star"), 1);
}

TEST_F(SoundControllerTest, EachVoiceLineOncePerLevelWithoutTheGuard) {
    StartPlayers();
    sound->playNow("role_girl_win", false, 300);
    sound->playNow("role_girl_win", false, 300);
    // One second is well past the 300 ms guard, so the next refusal comes from the level rule
    // alone.
    Ms(1000);
    sound->playNow("role_girl_win", false, 300);
    EXPECT_EQ(Sounded("role_girl_win"), 1) << "once per level";
    sound->playNow("role_girl_cry", false, 300);
    EXPECT_EQ(Sounded("role_girl_cry"), 1) << "each line has its own turn";

    sound->ClearPlay();  // a level loads
    sound->playNow("role_girl_win", false, 300);
    EXPECT_EQ(Sounded("role_girl_win"), 2) << "right away again: no repeat guard on voice lines";

    // The guarded play without the voice rules treats it as any other name.
    sound->play("role_girl_win", 300);
    // The count goes from 2 to 3: the first play passes and this one, with no time between, is
    // held back by the guard.
    sound->play("role_girl_win", 300);
    EXPECT_EQ(Sounded("role_girl_win"), 3);
    EXPECT_FALSE(sound->brole_girl_happy == false) << "play() leaves the voice flags alone";
}

TEST_F(SoundControllerTest, UnknownNamesPlayNothingButStillKeepTheirGuardTime) {
    StartPlayers();
    sound->playNow("no_such_sound", false, 300);
    EXPECT_TRUE(hx::Audio::PlayLog().empty());
    EXPECT_TRUE(sound->dPlayeTime.count("no_such_sound"));
}

TEST_F(SoundControllerTest, SwitchOffAtStartStaysMutedThroughAnAdvert) {
    StartPlayers(0, 1);
    EXPECT_FALSE(SoundController::SoundSwitch);
    EXPECT_TRUE(sound->audiosource->mute());
    // The same pair of calls unmutes the channel in the next test, where the switch is on.
    sound->PlayAdCloseMp3();
    sound->AdReturnOpenMp3();
    EXPECT_TRUE(sound->audiosource->mute()) << "the advert does not switch the sound back on";
    sound->SoundON();
    EXPECT_FALSE(sound->audiosource->mute());
    EXPECT_EQ(TestScript::Instance()->GetInt(DataManager::SDBNO + "DB_SoundSwitch", -1), 1);
}

TEST_F(SoundControllerTest, AdvertsAndTheLoadingCoverMuteWhileTheSwitchIsOn) {
    StartPlayers();
    ASSERT_FALSE(sound->audiosource->mute());
    sound->PlayAdCloseMp3();
    EXPECT_TRUE(sound->audiosource->mute());
    sound->AdReturnOpenMp3();
    EXPECT_FALSE(sound->audiosource->mute());
    sound->LoadingOFF();
    EXPECT_TRUE(sound->audiosource->mute());
    sound->Init_Sound();
    EXPECT_FALSE(sound->audiosource->mute());
    sound->SoundOFF();
    EXPECT_FALSE(SoundController::SoundSwitch);
    EXPECT_EQ(TestScript::Instance()->GetInt(DataManager::SDBNO + "DB_SoundSwitch", -1), 0);
    sound->playNow("ui_coin", false, 300);
    EXPECT_EQ(Sounded("ui_coin"), 1) << "a muted channel still plays, silently";
}

TEST_F(SoundControllerTest, TheListOfNamesAskedForStaysBounded) {
    StartPlayers();
    // Asks for three times the limit, so a list that is not trimmed would fail the size check; the
    // second check rules out one that is simply left empty.
    for (int i = 0; i < 3 * SoundController::kPlayedNamesMax; ++i) sound->playNow("ui_coin", false, -1);
    EXPECT_LE(sound->playedNames.size(), static_cast<size_t>(SoundController::kPlayedNamesMax));
    EXPECT_FALSE(sound->playedNames.empty());
}
