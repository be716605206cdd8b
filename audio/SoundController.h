#pragma once
// SoundController: plays the short effects by name, each name looked up in the "Audio" table.
// A repeat guard in real milliseconds keeps a name from stacking, and six voice lines sound at
// most once per level.
#include <map>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

class SoundController : public hx::Component {
  public:
    static inline SoundController* action = nullptr;
    static inline int iSonudLv = 0;
    static inline bool SoundSwitch = true;

    std::map<std::string, std::shared_ptr<hx::AudioClip>> dClips;
    hx::AudioSource* audiosource = nullptr;
    std::map<std::string, long long> dPlayeTime;
    bool InitOver = false;
    bool bLocalSwitchData = false;
    bool brole_girl_happy = true, brole_girl_wait = true, brole_girl_cry = true, brole_girl_worry = true,
         brole_girl_anger = true, brole_girl_win = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void playNow(const std::string& key, bool NowPlay, int idPlayeTime);
    void play(const std::string& key, int idPlayeTime);
    hx::Routine _DelayedPlay(std::string key, float DelayedTime);
    void DelayedPlay(const std::string& key, float DelayedTime);
    bool CheckPlayOne(const std::string& key);
    void ClearPlay();
    void SoundON();
    void SoundOFF();
    void Init_Sound();
    void PlayAdCloseMp3();
    void AdReturnOpenMp3();
    void LoadingOFF();
    void LoadAudio();
    void LoadAudioByMp3(const std::string& key, const std::string& mp3Name);
    long long GetAudioNowTime() const;

    /// The names asked to play, oldest first, whether a clip sounded or not (the newest ones only:
    /// a long session keeps at most kPlayedNamesMax of them).
    std::vector<std::string> playedNames;
    static constexpr int kPlayedNamesMax = 4096;

  private:
    hx::Routine LoadAudioInSteps();
    void PlayClip(const std::string& key);
    bool* VoiceFlag(const std::string& key);
};
