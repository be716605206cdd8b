#pragma once
// MusicController: loops one background track at a time — menu, level, combo, and the level and
// combo tracks of the special level range — at fixed volumes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"

class MusicController : public hx::Component {
public:
    static inline MusicController* action = nullptr;
    static inline bool MusicSwitch = true;
    static inline int LevelNowMusicIndex = 0;

    /// 0 menu, 1 level, 2 combo, 3 level of the special range, 4 combo of the special range.
    std::vector<std::shared_ptr<hx::AudioClip>> MusicClips;
    hx::AudioSource* audiosource = nullptr;
    std::map<std::string, std::shared_ptr<hx::AudioClip>> dClips;
    bool InitOver = false;
    bool bCombo = false;
    bool bPlay = false;
    int currentTrack = -1;  ///< index of the track playing, -1 for none

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void BG_menu();
    void BG_play();
    void BG_Combo();
    void BG_Over();
    void ReturnLevelMusic();
    void BG_Win_play() {}
    void BG_Boss_for_wolf() {}
    void BG_Lose() {}
    void BG_Stop() {}
    void MusicON();
    void MusicOFF();
    void Init_Music();
    void PlayAdCloseMp3();
    void AdReturnOpenMp3();
    void LoadingOFF();
    /// Logs the error line and, when an error-report address is configured, sends it there.
    static void UpdateErrorLog(const std::string& str);

    /// The music files, by track index.
    static const std::vector<std::string>& TrackPaths();

private:
    void PlayTrack(int index, float volume);
    void UnmuteIfOn();
};

/// A third scene-surviving audio object; the board and the map call it, and it plays nothing.
class SoundFireController : public hx::Component {
public:
    static inline SoundFireController* action = nullptr;
    std::shared_ptr<hx::AudioClip> MusicClips;
    hx::AudioSource* audiosource = nullptr;
    void Awake() override;
    void OnDestroy() override;
    void play() {}
    void stop() {}
};
