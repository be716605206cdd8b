/*
 * Keeps one looping background track going and swaps it as the game moves between menu, level and
 * combo. Awake makes the channel and loads the clips, then Start applies the saved switch and
 * starts the menu track. Track changes go through PlayTrack, while bPlay and bCombo keep a
 * repeated request from restarting a tune. Switching music off only mutes the channel, so tracks
 * go on changing silently.
 */
#include "audio/MusicController.h"

#include "board/LevelManager.h"
#include "data/DataManager.h"
#include "engine/Log.h"
#include "frame/SceneSurvivor.h"
#include "platform/WebRequest.h"
#include "store/TestScript.h"

// The order matters: the BG_ methods pass these positions as plain numbers, so a new track belongs
// at the end.
const std::vector<std::string>& MusicController::TrackPaths() {
    static const std::vector<std::string> paths = {"Audio/Music/bg_menu", "Audio/Music/bg_play",
                                                   "Audio/Music/bg_combo", "Audio/Music/bg_play_dare",
                                                   "Audio/Music/bg_combo_dare"};
    return paths;
}

void MusicController::Awake() {
    if (!KeepFirstInstance(this, action)) return;
    // A channel of its own: the effects, the music and the fire player sit on one object, and a
    // shared source would let the music switch mute or unmute the effects.
    audiosource = gameObject->AddComponent<hx::AudioSource>();
    audiosource->isMusic = true;
    audiosource->loop = true;
    MusicClips.clear();
    for (const auto& p : TrackPaths()) MusicClips.push_back(hx::Audio::LoadClip(p));
}

void MusicController::OnDestroy() {
    ForgetInstance(this, action);
}

void MusicController::Start() {
    if (action != this) return;
    // Read the saved switch before Init_Music, which writes MusicSwitch back to the store; the
    // other way round, a saved 0 would be overwritten with 1.
    if (TestScript::Instance()->GetInt(DataManager::SDBNO + "DB_MusicSwitch", 1) == 0) MusicSwitch = false;
    dClips.clear();
    Init_Music();
    BG_menu();
    InitOver = true;
}

void MusicController::UnmuteIfOn() {
    if (MusicSwitch && audiosource) audiosource->SetMute(false);
}

void MusicController::PlayTrack(int index, float volume) {
    // A bad index leaves the current track playing, since nothing has been stopped yet.
    if (!audiosource || index < 0 || index >= static_cast<int>(MusicClips.size())) return;
    // Starting a track replaces the current one and starts it from the beginning.
    audiosource->Stop();
    audiosource->clip = MusicClips[static_cast<size_t>(index)];
    audiosource->loop = true;
    audiosource->SetVolume(volume);
    audiosource->Play();
    currentTrack = index;
}

void MusicController::BG_menu() {
    if (MusicClips.empty()) return;
    UnmuteIfOn();
    bPlay = false;
    PlayTrack(0, 0.3f);
}

void MusicController::BG_play() {
    if (MusicClips.empty()) return;
    UnmuteIfOn();
    // A second call must not restart the tune, but the unmute above has already lifted any
    // temporary mute.
    if (bPlay) return;
    bCombo = false;
    bPlay = true;
    LevelNowMusicIndex = LevelManager::Instance()->iNowSelectLevelIndex < 10000 ? 1 : 3;
    PlayTrack(LevelNowMusicIndex, 0.19f);
}

void MusicController::BG_Combo() {
    if (MusicClips.empty()) return;
    UnmuteIfOn();
    if (bCombo) return;
    bCombo = true;
    bPlay = false;
    PlayTrack(LevelManager::Instance()->iNowSelectLevelIndex <= 10000 ? 2 : 4, 0.2f);
}

void MusicController::BG_Over() {
    if (MusicClips.empty()) return;
    UnmuteIfOn();
    // No new track starts here. Setting bCombo makes a later BG_Combo return early, and clearing
    // bPlay lets the next BG_play start its track afresh.
    bCombo = true;
    bPlay = false;
    if (audiosource) audiosource->SetVolume(0.15f);
}

void MusicController::ReturnLevelMusic() {
    if (MusicClips.empty() || !audiosource) return;
    UnmuteIfOn();
    // Read before PlayTrack sets a volume, so the level tune keeps the current loudness: after a
    // combo at 0.2 it returns at 0.2, not 0.19.
    const float volume = audiosource->volume;
    PlayTrack(LevelNowMusicIndex, volume);
}

void MusicController::MusicON() {
    TestScript::Instance()->SetInt(DataManager::SDBNO + "DB_MusicSwitch", 1);
    MusicSwitch = true;
    if (audiosource) audiosource->SetMute(false);
}

void MusicController::MusicOFF() {
    TestScript::Instance()->SetInt(DataManager::SDBNO + "DB_MusicSwitch", 0);
    MusicSwitch = false;
    if (audiosource) audiosource->SetMute(true);
}

void MusicController::Init_Music() {
    if (MusicSwitch)
        MusicON();
    else
        MusicOFF();
}

// A temporary mute: MusicSwitch and the stored value stay as they are, so AdReturnOpenMp3 knows
// whether to unmute.
void MusicController::PlayAdCloseMp3() {
    if (MusicSwitch && audiosource) audiosource->SetMute(true);
}

void MusicController::AdReturnOpenMp3() {
    if (MusicSwitch && audiosource) audiosource->SetMute(false);
}

void MusicController::LoadingOFF() {
    if (audiosource) audiosource->SetMute(true);
}

void MusicController::UpdateErrorLog(const std::string& str) {
    hx::Log::Error("[report] " + str);
    if (DataManager::Instance()->bChinaIos) return;
    const std::string& address = DataManager::ErrorReportAddress;
    if (address.empty()) return;  // no report service configured: nothing leaves the device
    std::string encoded;
    static const char* hex = "0123456789ABCDEF";
    // Percent-encodes byte by byte: a space (0x20) becomes %20. The unsigned type keeps bytes
    // above 127 from turning negative, which neither isalnum nor the hex index could take.
    for (unsigned char c : str) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            encoded += static_cast<char>(c);
        else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    WebRequest::Get(address + encoded, 3000);  // fire and forget
}

void SoundFireController::Awake() {
    if (!KeepFirstInstance(this, action)) return;
    // A channel of its own: the effects, the music and the fire player sit on one object, and a
    // shared source would let the music switch mute or unmute the effects.
    audiosource = gameObject->AddComponent<hx::AudioSource>();
}

void SoundFireController::OnDestroy() {
    ForgetInstance(this, action);
}
