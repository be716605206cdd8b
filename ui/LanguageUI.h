#pragma once
// LanguageUI: the language window (window LanguageUI). Ten entries, one per language; a tap on
// anything that is not part of the window (the dimmed screen, an entry once picked) closes it.
#include <string>

#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "ui/BaseUI.h"

class LanguageUI : public BaseUI {
  public:
    static inline LanguageUI* action = nullptr;
    static inline const std::string kPartName =
        "LanguageUI";  ///< in the name of every part that keeps it open

    hx::GameObject* CloseBtn = nullptr;
    hx::GameObject* bg2Father = nullptr;                      ///< the entries' parent
    std::string LanguageObj = "Prefabs/UI/LanguageSelectUI";  ///< the entry template
    hx::Text* SetUILanguage = nullptr;                        ///< the title
    bool bDown = false;                                       ///< the language in use is low in the list

    EnumUIType GetUIType() override { return EnumUIType::LanguageUI; }
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnDestroy() override;

    /// Makes the ten entries under bg2Father.
    void LoadBtn();
    /// The close button: only while clicks are allowed, with the click animation.
    void CloseLoseUI(bool bDouble = false);

    static hx::GameObject* Build(hx::GameObject* parent);

  private:
    hx::Routine CloseAfterTap();
    bool closing_ = false;
};
