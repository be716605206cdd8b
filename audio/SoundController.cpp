/*
 * Turns a request for a named effect into a one-shot sound. Start loads the audio table and sets
 * off a coroutine that fills dClips, then applies the saved switch. Requests enter through
 * playNow, play or DelayedPlay, pass the voice flags or the repeat guard where these apply, and
 * end in PlayClip. With the switch off the channel is muted, but requests are still recorded and
 * still use up their guards.
 */
#include "audio/SoundController.h"

#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "frame/SceneSurvivor.h"
#include "store/TestScript.h"

void SoundController::Awake() {
    if (!KeepFirstInstance(this, action)) return;
    dPlayeTime.clear();
    // A channel of its own: the effects, the music and the fire player sit on one object, and a
    // shared source would let the music switch mute or unmute the effects.
    audiosource = gameObject->AddComponent<hx::AudioSource>();
}

void SoundController::OnDestroy() {
    ForgetInstance(this, action);
}

void SoundController::Start() {
    if (action != this) return;
    // The table has to be in before LoadAudio, whose coroutine walks its rows.
    DataManager::Instance()->LocalStaticLoadDataAudio();
    LoadAudio();
    if (TestScript::Instance()->GetInt(DataManager::SDBNO + "DB_SoundSwitch", 1) == 0) SoundSwitch = false;
    Init_Sound();
    InitOver = true;
}

void SoundController::LoadAudio() {
    dClips.clear();
    StartCoroutine(LoadAudioInSteps());
}

hx::Routine SoundController::LoadAudioInSteps() {
    // The clip map fills over the first frames after start; a name played before its clip is in
    // plays nothing, which the game allows.
    int inThisFrame = 0;
    for (const auto& [key, row] : DataManager::Instance()->dDataAudio) {
        if (key.size() <= 1) continue;
        LoadAudioByMp3(key, row.Get("name"));
        // Clips load in batches of eight: 20 usable rows go as 8, 8 and 4. Rows skipped for a
        // short key do not count, but a clip that fails to load does.
        if (++inThisFrame == 8) {
            inThisFrame = 0;
            co_await hx::NextFrame();
        }
    }
}

void SoundController::LoadAudioByMp3(const std::string& key, const std::string& mp3Name) {
    std::string name = mp3Name;
    // The table may name files with or without the extension: "pop.mp3" and "pop" both load
    // "Audio/pop".
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0) name.resize(name.size() - 4);
    // Clips come from the packaged resources; the data-server variant is not part of this build.
    if (auto clip = hx::Audio::LoadClip("Audio/" + name)) dClips[key] = clip;
}

long long SoundController::GetAudioNowTime() const {
    return hx::Time::MonotonicMs();
}

bool* SoundController::VoiceFlag(const std::string& key) {
    if (key == "role_girl_win") return &brole_girl_win;
    if (key == "role_girl_anger") return &brole_girl_anger;
    if (key == "role_girl_worry") return &brole_girl_worry;
    if (key == "role_girl_cry") return &brole_girl_cry;
    if (key == "role_girl_happy") return &brole_girl_happy;
    if (key == "role_girl_wait") return &brole_girl_wait;
    return nullptr;
}

// Returns true when the voice line is already spent and must be dropped. The first request clears
// the flag and gets false; later ones get true until ClearPlay. Names without a flag always get
// false.
bool SoundController::CheckPlayOne(const std::string& key) {
    bool* flag = VoiceFlag(key);
    if (!flag) return false;
    if (*flag) {
        *flag = false;
        return false;
    }
    return true;
}

void SoundController::ClearPlay() {
    brole_girl_happy = brole_girl_wait = brole_girl_cry = brole_girl_worry = brole_girl_anger =
        brole_girl_win = true;
}

void SoundController::PlayClip(const std::string& key) {
    // At 4096 names the oldest 2048 go in one cut, so the costly shift at the front of the vector
    // happens rarely.
    if (playedNames.size() >= static_cast<size_t>(kPlayedNamesMax))
        playedNames.erase(playedNames.begin(), playedNames.begin() + kPlayedNamesMax / 2);
    playedNames.push_back(key);
    auto it = dClips.find(key);
    if (it == dClips.end() || !audiosource) return;  // no clip: nothing sounds, the caller goes on
    audiosource->PlayOneShot(it->second, 1.0f);
}

void SoundController::playNow(const std::string& key, bool NowPlay, int idPlayeTime) {
    // This comes first, so even an immediate request cannot repeat a spent voice line. Both
    // shortcuts below skip the repeat guard and leave dPlayeTime untouched.
    if (CheckPlayOne(key)) return;
    if (NowPlay) {
        hx::Log::Info("playNow key=" + key);
        PlayClip(key);
        return;
    }
    if (key.find("role_girl") != std::string::npos) {
        PlayClip(key);
        return;
    }
    play(key, idPlayeTime);
}

void SoundController::play(const std::string& key, int idPlayeTime) {
    const long long now = GetAudioNowTime();
    auto it = dPlayeTime.find(key);
    // With a guard of 300, a name played at 1000 ms is dropped at 1300 and plays at 1301. Dropped
    // requests do not move the stored time, so steady calls cannot silence a name for good.
    if (it != dPlayeTime.end() && now - it->second <= idPlayeTime) return;
    dPlayeTime[key] = now;
    PlayClip(key);
}

// The key is taken by value because the coroutine outlives the call, and a reference could dangle
// after the wait.
hx::Routine SoundController::_DelayedPlay(std::string key, float DelayedTime) {
    co_await hx::Wait(DelayedTime);
    play(key, 300);
}

void SoundController::DelayedPlay(const std::string& key, float DelayedTime) {
    StartCoroutine(_DelayedPlay(key, DelayedTime));
}

void SoundController::Init_Sound() {
    if (SoundSwitch)
        SoundON();
    else
        SoundOFF();
}

void SoundController::SoundON() {
    TestScript::Instance()->SetInt(DataManager::SDBNO + "DB_SoundSwitch", 1);
    if (audiosource) audiosource->SetMute(false);
    SoundSwitch = true;
}

void SoundController::SoundOFF() {
    TestScript::Instance()->SetInt(DataManager::SDBNO + "DB_SoundSwitch", 0);
    if (audiosource) audiosource->SetMute(true);
    SoundSwitch = false;
}

void SoundController::PlayAdCloseMp3() {
    if (SoundSwitch && audiosource) audiosource->SetMute(true);
}

void SoundController::AdReturnOpenMp3() {
    if (SoundSwitch && audiosource) audiosource->SetMute(false);
}

void SoundController::LoadingOFF() {
    if (audiosource) audiosource->SetMute(true);
}
