/*
 * Shows the language row of a panel: seven buttons, each with a check mark, of which at most one
 * is visible. BuildRow creates the row, and Start then calls ResLanguage to fill the caption and
 * set the marks. ResLanguage reads BaseUIAnimation::LanguageTp afresh, so it has to be called
 * again after the language changes.
 */
#include "ui/LanguagepanScript.h"

#include "ui/BaseUIAnimation.h"
#include "ui/Sprites.h"
#include "ui/UiBuild.h"
#include "ui/UiKit.h"
#include "ui/languageLoad.h"

void LanguagepanScript::Awake() {
    action = this;
}
void LanguagepanScript::Start() {
    ResLanguage();
}
void LanguagepanScript::OnDestroy() {
    if (action == this) action = nullptr;
}

// The result indexes LangArr and has to match the order of the names in BuildRow. Languages
// without a button here, such as Spanish or Thai, give -1.
int LanguagepanScript::MarkOfCurrentLanguage() {
    switch (BaseUIAnimation::LanguageTp) {
        case LanguageType::Simplified_Korean:
            return 0;
        case LanguageType::Simplified_Chinese:
            return 1;
        case LanguageType::Traditional_Chinese:
            return 2;
        case LanguageType::English:
            return 3;
        case LanguageType::Simplified_German:
            return 4;
        case LanguageType::Simplified_Japanese:
            return 5;
        case LanguageType::Simplified_French:
            return 6;
        default:
            return -1;
    }
}

void LanguagepanScript::ResLanguage() {
    // All marks go off first, so the previous language does not stay checked beside the new one.
    for (auto* m : LangArr)
        if (m) m->SetActive(false);
    if (LangText) BaseUIAnimation::SetLanguageFont("SettingsBtn5", LangText);
    const int mark = MarkOfCurrentLanguage();
    // The test for -1 comes first and keeps it from being used as an index; no mark is shown then.
    if (mark >= 0 && LangArr[mark]) LangArr[mark]->SetActive(true);
}

LanguagepanScript* LanguagepanScript::BuildRow(hx::GameObject* parent, hx::Vec2 pos) {
    static const char* names[kMarks] = {"한국어",  "简体中文", "繁體中文", "English",
                                        "Deutsch", "日本語",   "Français"};
    auto* row = hx::Instantiate("LanguageRow", parent);
    row->transform.localPosition = {pos.x, pos.y, 0};
    auto* script = row->AddComponent<LanguagepanScript>();
    script->LangText = UiBuild::Text(row, "LangText", "", 36, {500, 56}, {0, 150}, UiKit::kTextBrown);
    for (int i = 0; i < kMarks; ++i) {
        // Four buttons on top and three below, both rows centred with a step of 146: x runs from
        // -219 to 219 at y 60, then from -146 to 146 at y -60.
        const int col = i < 4 ? i : i - 4;
        const float x = i < 4 ? -219.f + col * 146.f : -146.f + col * 146.f;
        const float y = i < 4 ? 60.f : -60.f;
        auto* btn = UiBuild::Sliced(row, "Lang" + std::to_string(i + 1), Sprites::ButtonBlue, {138, 96},
                                    Sprites::ButtonBorder, {x, y});
        auto* label = UiBuild::Text(btn->gameObject, "Label", names[i], 25, {126, 70}, {0, 5});
        label->outline = true;
        label->outlineColor = hx::Color::Rgb255(25, 70, 150);
        auto* mark = UiBuild::Image(btn->gameObject, "SelectImg", Sprites::Check, {40, 40}, {58, 42});
        mark->raycastTarget = false;
        auto* load = btn->gameObject->AddComponent<languageLoad>();
        // LangType counts from 1 while LangArr counts from 0, so the Korean button has LangType 1
        // and mark 0.
        load->LangType = i + 1;
        load->SelectImg = mark->gameObject;
        script->LangArr[i] = mark->gameObject;
        hx::Ref<languageLoad> ref = load;
        btn->gameObject->AddComponent<hx::Button>()->onClick = UiKit::Locked(btn->gameObject, [ref] {
            if (ref) ref->ClickChange();
        });
    }
    return script;
}
