/*
 * Controls the cover that hides a scene switch. Build makes a canvas with the picture, logo and
 * text under "LoginObj"; the component itself stays active on the root, and showing or hiding
 * toggles only that child. GameSceneManager::ChangeScene shows it and LoadingScene::Start hides
 * it. The canvas order moves between 1000, over everything, and -1, behind the login screen.
 */
#include "frame/LoadingSceneUI.h"

#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "data/DataManager.h"
#include "engine/Tween.h"
#include "frame/SceneSurvivor.h"
#include "ui/Sprites.h"
#include "ui/UiBuild.h"

void LoadingSceneUI::Awake() {
    if (!KeepFirstInstance(this, action)) return;
    auto* dm = DataManager::Instance();
    // The flag is used up by the first instance that wakes.
    if (dm->bLogo_) {
        dm->bLogo_ = false;  // the very first switch keeps the logo cover up
        return;
    }
    HideLoadingSceneUI();
}

void LoadingSceneUI::OnDestroy() { ForgetInstance(this, action); }

void LoadingSceneUI::ShowLoadingSceneUI() {
    // A switch puts the cover over everything again.
    if (auto* c = gameObject->GetComponent<hx::Canvas>()) c->sortingOrder = 1000;
    if (LoginObj) {
        LoginObj->SetActive(true);
        if (auto* img = LoginObj->GetComponent<hx::Image>()) {
            // The fade starts at 0.4 rather than 0, so the old scene is dimmed from the first
            // frame and fully covered after 0.15 seconds.
            img->color.a = 0.4f;
            hx::Tweens::Fade(img, 1.0f, 0.15f);
        }
    }
    if (MusicController::action) MusicController::action->LoadingOFF();
    if (SoundController::action) SoundController::action->LoadingOFF();
}

void LoadingSceneUI::HideLoadingSceneUI() {
    if (LoginObj) LoginObj->SetActive(false);
}

// The camera argument isn't used. The order stays at -1 until ShowLoadingSceneUI sets 1000 again.
void LoadingSceneUI::ChangeCanvasCamera(hx::Component*) {
    // In the login scene the logo cover is that scene's backdrop: the bar and the start button
    // draw over it.
    if (auto* c = gameObject->GetComponent<hx::Canvas>()) c->sortingOrder = -1;
}

bool LoadingSceneUI::IsShown() const { return LoginObj && LoginObj->activeSelf(); }

void LoadingSceneUI::Build() {
    auto* root = UiBuild::Canvas("LoadingSceneUI", 1000);
    auto* cover = UiBuild::Image(root, "LoginObj", Sprites::LoginBackground, {720, 1280}, {},
                                 hx::Color::White());
    auto* logo = UiBuild::Image(cover->gameObject, "Logo", Sprites::Logo, {480, 260}, {0, 120});
    logo->preserveAspect = true;
    auto* t = UiBuild::Text(cover->gameObject, "Loading", "Loading...", 36, {400, 60}, {0, -200});
    t->outline = true;
    auto* ui = root->AddComponent<LoadingSceneUI>();
    // LoginObj is assigned only after the component exists, which is why the other methods test it
    // for null.
    ui->LoginObj = cover->gameObject;
}
