#pragma once
// BaseUIAnimation: the scene-surviving helper of every screen — the current language and text
// lookup, the button and window animations, and the game-wide click lock.
#include <string>

#include "engine/GameObject.h"
#include "engine/Render.h"
#include "i18n/LanguageType.h"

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
    static std::string GetGameStyleColorTexture(int index) { return "Img/fontstyle/" + std::to_string(index); }
    static void VerifyLocalPosition(hx::GameObject* obj, float x, float y);

    // ---- clicks ----
    static inline float btnAnimationTime = 0.03f;
    static inline bool bClickButton = true;  ///< false while a click animation runs: every click waits
    bool bbtnDown = false;

    void Awake() override;
    void OnDestroy() override;
};
