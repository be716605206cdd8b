#pragma once
// BaseUIAnimation: the scene-surviving helper of every screen — the current language and text
// lookup, the button and window animations, the game-wide click lock and the close chain that
// decides what follows when a window closes.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "i18n/LanguageType.h"
#include "ui/EnumUIType.h"

class BaseUIAnimation : public hx::Component {
  public:
    static inline BaseUIAnimation* action = nullptr;

    // ---- language ----
    static inline LanguageType LanguageTp = LanguageType::Simplified_Chinese;
    static inline std::string Language = "English";  ///< the column every lookup reads
    /// The cell of `key` for the current language; "" for an empty key (a missing key is logged once).
    static std::string GetLanguage(const std::string& key);
    /// Writes the looked-up text into `text`; with isMaxFont also applies the key's style row.
    static void SetLanguageFont(const std::string& key, hx::Text* text, const std::string& levelid = "",
                                bool isMaxFont = false, bool isLoginData = false);
    /// Settles `Language` from `LanguageTp` and saves it (Thai keeps the previous column).
    static void LoadLanguage();
    static std::string GetGameStyleColorTexture(int index) {
        return "Img/fontstyle/" + std::to_string(index);
    }
    static void VerifyLocalPosition(hx::GameObject* obj, float x, float y);
    /// Forgets which missing keys were already reported (a test reset).
    static void ResetLanguageReports();

    // ---- clicks ----
    static inline float btnAnimationTime = 0.03f;
    static inline bool bClickButton = true;  ///< false while a click animation runs: every click waits
    static constexpr float kClickLockSeconds = 0.5f;
    bool bbtnDown = false;

    /// Breathing plus the press and release squash on a button (bAdEvent: also the pointer entries).
    static void CreateButton(hx::GameObject* obj, bool bAdEvent = true);
    /// The click squash; locks every click of the game for half a second.
    static void ClickButton(hx::GameObject* obj);
    static void ButtonDown(hx::GameObject* obj);
    static void ButtonUp(hx::GameObject* obj);
    static void ButtonPingpong(hx::GameObject* obj);

    // ---- granted items flying out of `obj` (one to four at once) ----
    static void ShowProp(int type, int num, hx::GameObject* obj);
    static void ShowProp(int type1, int num1, int type2, int num2, hx::GameObject* obj);
    static void ShowProp(int type1, int num1, int type2, int num2, int type3, int num3, hx::GameObject* obj);
    static void ShowProp(int type1, int num1, int type2, int num2, int type3, int num3, int type4, int num4,
                         hx::GameObject* obj);
    static void ShowProp(const std::vector<int>& types, const std::vector<int>& nums, hx::GameObject* obj);

    // ---- windows ----
    /// The open slide of a window: "mask" on, "Panel" drops in from above and settles.
    static void StartAnimation(hx::GameObject* obj);
    /// What follows a window's close: waits for the close clip, closes it by id and opens what the
    /// hand-over flags ask for next.
    static hx::Routine IEEnd(EnumUIType id, bool bDouble, bool bOpenOther, bool bChangeScenes);
    /// Starts IEEnd on this object, or on the routine holder when there is no instance.
    static void StartCloseChain(EnumUIType id, bool bDouble, bool bOpenOther, bool bChangeScenes);

    /// The build flags the close chain reads, copied from InitGame; tests set other builds.
    struct BuildFlags {
        bool bChinaVersion, bEnios, bCloseLBForEnIos, bHideSign7Task;
    };
    static BuildFlags& Flags();
    static void ResetFlags();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
