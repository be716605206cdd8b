#pragma once
// LanguagepanScript: the language row — its label and seven language buttons, the one in use
// marked. The settings panel and the language panel both show it.
#include <array>

#include "engine/GameObject.h"
#include "engine/Render.h"

class LanguagepanScript : public hx::Component {
  public:
    static inline LanguagepanScript* action = nullptr;
    static constexpr int kMarks = 7;

    std::array<hx::GameObject*, kMarks> LangArr{};  ///< Korean, Simplified Chinese, Traditional Chinese,
                                                    ///< English, German, Japanese, French
    hx::Text* LangText = nullptr;

    /// Hides the marks, sets the label and marks the language in use (none for the others).
    void ResLanguage();
    /// The mark index of the language in use; -1 when the row has no button for it.
    static int MarkOfCurrentLanguage();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Builds the row (label above, seven buttons in a 4 + 3 grid) under `parent`.
    static LanguagepanScript* BuildRow(hx::GameObject* parent, hx::Vec2 pos);
};
