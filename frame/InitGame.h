#pragma once
// InitGame: the start-up object. It lives in the first scene, survives every scene change, loads the
// tables, waits for the platform components, repairs and initialises the profile and settles the
// language, then sets bStartFlag.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "platform/WebRequest.h"

class InitGame : public hx::Component {
public:
    static inline InitGame* Action = nullptr;
    static inline const bool bChinaVersion = true;
    static inline const bool bEnios = true;
    static inline const bool bVip7 = false;
    static inline const bool bHideSign7Task = false;
    static inline const bool bCloseLBForEnIos = true;
    static inline bool bStartFlag = false;
    static inline bool IsBackground = false;
    /// The device language ("it", "zh-TW", ...); the OS locale unless a caller set it.
    static inline std::string DeviceLanguage;

    hx::GameObject* InitAndroidObj = nullptr;
    std::string netTime = "0";
    long long resultTime = 0;
    std::string message;
    std::string sNetTime;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void Init_Game();
    hx::Routine IEInit();
    bool CheckInit();
    hx::Routine GetTimewww();
    void InitTimeChina(const std::string& str);
    void WInData();

    // Profile initialisation at start-up.
    void OpenSkill();
    void InitFistLoginGameDay();
    void InitData();
    void XiuzhengData();
    void SetGameAward();

    // Language start-up: the device language at the first start, the saved one after.
    void CheckLanguage();
    void SetLang(const std::string& sLanguage);
    void LoadLanguage();

private:
    void ApplyNetworkDay(long long unixSeconds);
};
