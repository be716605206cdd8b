/*
 * Covers the screen with a dimmed panel saying why a level cannot be played, then changes to the
 * map scene by itself; Show builds the canvas and attaches the component, whose Start begins the
 * countdown.
 */
#include "board/LevelErrorNotice.h"

#include "engine/Render.h"
#include "frame/GameSceneManager.h"
#include "ui/BaseUIAnimation.h"
#include "ui/Sprites.h"
#include "ui/UiBuild.h"

LevelErrorNotice* LevelErrorNotice::Show(const std::string& languageKey) {
    auto* canvas = UiBuild::Canvas("LevelErrorNotice", 50);
    UiBuild::Image(canvas, "mask", "", {720, 1280}, {}, hx::Color(0, 0, 0, 0.6f));
    UiBuild::Sliced(canvas, "Panel", "Img/UI/panel", {600, 360}, 64);
    auto* title = UiBuild::Text(canvas, "ErrorUITitle", "", 52, {520, 80}, {0, 100});
    title->outline = true;
    BaseUIAnimation::SetLanguageFont("ErrorUITitle", title);
    auto* text =
        UiBuild::Text(canvas, languageKey, "", 36, {520, 200}, {0, -30}, hx::Color::Rgb255(90, 60, 40));
    BaseUIAnimation::SetLanguageFont(languageKey, text);
    return canvas->AddComponent<LevelErrorNotice>();
}

void LevelErrorNotice::Start() {
    StartCoroutine(BackToMap());
}

// The panel has no button, so this wait of 2.5 seconds is its way out.
hx::Routine LevelErrorNotice::BackToMap() {
    co_await hx::Wait(kSeconds);
    GameSceneManager::Instance()->ChangeScene(EnumSceneType::MapScene);
}
