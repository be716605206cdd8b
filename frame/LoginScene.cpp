/*
 * Builds the first screen and picks the scene that follows it. Start chooses level or map from
 * forcedLevel and the saved profile, records the choice in ChangeSceneType and begins a background
 * load that is held back from activating. LoadScene moves the bar and releases that load at 100 %;
 * the start button can get there sooner through PlayGame, CallPlayGame and GoGame, once InitGame
 * has set bStartFlag. DataManager::loadError stops the sequence and replaces the bar with a
 * message. InitGame runs alongside and waits for this scene's InitOver.
 */
#include "frame/LoginScene.h"

#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "board/LevelManager.h"
#include "data/DataManager.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "frame/ChinaPay.h"
#include "frame/CoroutineController.h"
#include "frame/InitGame.h"
#include "frame/LoadingSceneUI.h"
#include "i18n/Localization.h"
#include "platform/PlatformComponent.h"
#include "store/PayManager.h"
#include "store/ProfileKey.h"
#include "store/TestScript.h"
#include "store/Util.h"
#include "ui/BaseUIAnimation.h"
#include "ui/Sprites.h"
#include "ui/UI.h"
#include "ui/UiBuild.h"

void LoginScene::Awake() { action = this; }

void LoginScene::OnDestroy() {
    // Cleared only by the instance it points to, so a newer login screen keeps its entry.
    if (action == this) action = nullptr;
    // The logo cover was this screen's backdrop; the next scene starts without it.
    if (LoadingSceneUI::action) LoadingSceneUI::action->HideLoadingSceneUI();
}

void LoginScene::Start() {
    // InitGame::CheckInit waits for this flag. It is set before anything that can return early.
    InitOver = true;
    CheckLanguage();
    // The login table comes first so the animated "Loading" can speak the player's language.
    const bool loginTexts = DataManager::Instance()->LocalStaticLoadDataForLogin();
    // Started ahead of the failure check; ShowErrorIfAny sets isLoadingEnd, which ends the loop.
    StartCoroutine(LoadingTextLoop());
    if (!loginTexts) {
        ShowErrorIfAny();
        return;
    }
    if (T_Login_Play) BaseUIAnimation::SetLanguageFont("Login_Play", T_Login_Play, "", false, true);
    if (LoadingSceneUI::action && LoginSceneCamera) LoadingSceneUI::action->ChangeCanvasCamera(LoginSceneCamera);

    auto* dm = DataManager::Instance();
    dm->iFirstLoginGameLoadCloud = Store().GetInt(ProfileKey("DB_FirstLoginGameLoadCloud"), 0);
    DataManager::iFirstLoginGameLoadCloud = dm->iFirstLoginGameLoadCloud;
    EnumSceneType target;
    // A forced level takes precedence over the profile and leaves the first-login flags untouched,
    // so a later normal start still behaves as it would have.
    if (forcedLevel > 0) {
        LevelManager::Instance()->iNowSelectLevelIndex = forcedLevel;
        LevelManager::Instance()->bLoadOver = false;
        target = EnumSceneType::GameScene;
    } else if (Store().GetInt(ProfileKey("DB_FirstLoginGame"), 0) != 0) {
        dm->bLoginGame = true;
        if (InitGame::bChinaVersion) OneDayOneSigninUI();
        Store().SetInt(ProfileKey("DB_FirstLoginMap"), 1);
        Store().SetInt(ProfileKey("DB_ThisLoginEnterGame"), 0);
        target = EnumSceneType::MapScene;
    } else {
        auto* lm = LevelManager::Instance();
        lm->iNowSelectLevelIndex = 1;
        lm->bLoadOver = false;
        // Stored as soon as level 1 is chosen, not when it is won: a player who quits halfway
        // starts on the map next time.
        Store().SetInt(ProfileKey("DB_FirstLoginGame"), 1);
        Store().SetInt(ProfileKey("DB_ThisLoginEnterGame"), 0);
        Store().SetInt(ProfileKey("DB_FirstLoginMap"), 0);
        target = EnumSceneType::GameScene;
    }
    // GoGame reads the target from here, and so does GameSceneManager::GetGameScene. This first
    // switch doesn't pass through LoadingScene.
    dm->ChangeSceneType = target;
    operation = hx::SceneManager::LoadSceneAsync(target == EnumSceneType::MapScene ? "MapScene" : "GameScene");
    // Without the hold the next scene could appear before the bar has filled; LoadScene lifts it.
    operation->allowSceneActivation = false;
    StartCoroutine(LoadScene());
}

hx::Routine LoginScene::LoadingTextLoop() {
    // "Loading", "Loading.", "Loading..", "Loading..." every half second, in the player's language.
    hx::Text word;
    BaseUIAnimation::SetLanguageFont("Login_Loading", &word, "", false, true);
    const std::string base = word.text.empty() ? "Loading" : word.text;
    int k = 0;
    while (!isLoadingEnd) {
        // k % 4 runs 0, 1, 2, 3 and starts over, which gives that many dots.
        if (loadingText) loadingText->text = base + std::string(static_cast<size_t>(k++ % 4), '.');
        co_await hx::Wait(0.5f);
    }
}

hx::Routine LoginScene::LoadScene() {
    // The bar never runs ahead of the load before 0.9 and always ends at exactly 100 %.
    while (displayProgress < 100) {
        // Checked on each pass because InitGame::IEInit loads its tables at the same time and can
        // set loadError at any point.
        if (ShowErrorIfAny()) co_return;
        const float p = operation->progress;
        // A progress of 0.42 gives a goal of 42. From 0.9 on the goal jumps to 100, since a load
        // that is held back needn't report 1.0.
        toProgress = p < 0.9f ? static_cast<int>(p * 100) : 100;
        if (displayProgress < toProgress) {
            // One percent per frame at most, so even an instant load takes 100 frames to fill the
            // bar.
            ++displayProgress;
            SetLoadingPercentage(displayProgress);
            co_await hx::NextFrame();
        } else {
            co_await hx::Wait(0.1f);
        }
    }
    // The last step waits a frame before the loop ends, and an error may have come up in that
    // frame.
    if (ShowErrorIfAny()) co_return;
    isLoadingEnd = true;
    operation->allowSceneActivation = true;
}

// Returns true whenever an error is recorded, even if there is no text object to show it. Callers
// must stop loading on true, so the broken start never reaches the next scene by this path.
bool LoginScene::ShowErrorIfAny() {
    const std::string& err = DataManager::Instance()->loadError;
    if (err.empty()) return false;
    // The message is built only while the text is empty, so the repeated calls from LoadScene
    // don't rebuild it.
    if (errorText && errorText->text.empty()) {
        // The login table may be the broken one: then the message stays in English.
        hx::Text title, body;
        BaseUIAnimation::SetLanguageFont("Login_ErrorTitle", &title, "", false, true);
        BaseUIAnimation::SetLanguageFont("Login_ErrorText", &body, "", false, true);
        if (title.text.empty()) title.text = "Oops!";
        if (body.text.empty()) body.text = "Some game files could not be read.\nPlease reinstall Hexpop.";
        errorText->text = title.text + "\n" + body.text + "\n\n" + err;
        errorText->gameObject->SetActive(true);
        // The parent is the "LoadingBar" object, so the frame, the fill and the number disappear
        // together.
        if (loadingimg) loadingimg->gameObject->parent()->SetActive(false);
    }
    isLoadingEnd = true;
    return true;
}

void LoginScene::Update() {
    // The back key (Escape on the desktop) asks whether to leave the game.
    if (hx::Input::GetKeyDown(hx::Key::Escape)) UI::Instance()->OpenPanel(UIPanelType::ExitUI);
    if (hx::Input::GetMouseButtonDown()) {
        // Taps are counted; far past 150 of them the gift-code window would open (not in this build).
        if (++ICdkey > (DataManager::Instance()->bInitUnityConfig2 ? 10 : 150)) ICdkey = 0;
    }
}

void LoginScene::PlayGame() {
    // Taps before the start-up has finished are ignored, as the profile and the scene names may
    // not be ready yet.
    if (!InitGame::Action || !InitGame::bStartFlag) return;
    if (StartBtn) BaseUIAnimation::ClickButton(StartBtn);
    if (Store().GetInt(ProfileKey("DB_InitFistLoginAd1"), 0) == 0) Store().SetInt(ProfileKey("DB_InitFistLoginAd1"), 1);
    StartCoroutine(CallPlayGame());
}

hx::Routine LoginScene::CallPlayGame() {
    // Lets the button's press animation finish before the scene goes away.
    co_await hx::Wait(BaseUIAnimation::btnAnimationTime);
    if (SoundController::action) SoundController::action->playNow("ButtonClick", false, 300);
    GoGame();
}

void LoginScene::GoGame() {
    const auto target = DataManager::Instance()->ChangeSceneType;
    // The held background load must not activate as well, because the scene is loaded directly by
    // name below. A target other than GameScene leads to the map.
    if (operation) operation->allowSceneActivation = false;
    isLoadingEnd = true;
    hx::SceneManager::LoadScene(target == EnumSceneType::GameScene ? "GameScene" : "MapScene");
}

void LoginScene::SetLoadingPercentage(int Percentage) {
    // The float divisor matters: 42 / 100.f is 0.42, while integer division would leave the bar
    // empty until 100.
    if (loadingimg) loadingimg->fillAmount = Percentage / 100.f;
    if (loadingNum) loadingNum->text = std::to_string(Percentage) + "%";
}

void LoginScene::OneDayOneSigninUI() {
    if (!InitGame::bChinaVersion) return;
    const std::string today = Util::GetNowTime_Day();
    // The day is part of the key, so each new day starts at 0. The test has to come before the
    // next line marks the day as seen; later starts on that day don't set the sign-in flag again.
    if (Store().GetInt(ProfileKey("DB_ToDayFirstLogin") + today, 0) == 0) Store().SetInt(ProfileKey("ToDayAutoSingnin"), 1);
    Store().SetInt(ProfileKey("DB_ToDayFirstLogin") + today, 1);
}

void LoginScene::CheckLanguage() {
    const std::string saved = Store().GetString(ProfileKey("DB_Language"), "");
    if (!saved.empty()) {
        BaseUIAnimation::Language = saved;
        BaseUIAnimation::LoadLanguage();
    }
    // This check has its own key, "DB_FirstLanguage2", while InitGame uses "DB_FirstLanguage", so
    // the two first-start checks don't consume each other's mark.
    Localization::CheckLanguage("DB_FirstLanguage2", InitGame::DeviceLanguage);
}

void LoginScene::SetLang(const std::string& sLanguage) { Localization::SetLang(sLanguage); }
void LoginScene::LoadLanguage() { Localization::LoadSavedLanguage(); }

void LoginScene::Build() {
    // The start-up object and the managers that survive every scene.
    auto* init = hx::Instantiate("InitGame");
    init->AddComponent<InitGame>();
    init->AddComponent<CoroutineController>();
    init->AddComponent<PaymentService>();
    init->AddComponent<HostBridge>();
    init->AddComponent<Notifications>();
    init->AddComponent<PayManager>();
    init->AddComponent<ChinaPay>();
    init->AddComponent<SoundController>();
    init->AddComponent<MusicController>();
    init->AddComponent<SoundFireController>();
    init->AddComponent<BaseUIAnimation>();
    LoadingSceneUI::Build();

    auto* camObj = hx::Instantiate("LoginSceneCamera");
    auto* cam = camObj->AddComponent<hx::Camera>();
    cam->backgroundColor = hx::Color::Rgb255(120, 190, 240);

    auto* canvas = UiBuild::Canvas("Canvas");
    auto* ctl = canvas->AddComponent<LoginScene>();
    ctl->LoginSceneCamera = cam;
    UiBuild::Image(canvas, "LoginBg", Sprites::LoginBackground, {720, 1280});
    auto* logo = UiBuild::Image(canvas, "LogImage", Sprites::Logo, {560, 300}, {0, 260});
    logo->preserveAspect = true;
    ctl->LogImage = logo;
    ctl->LogObj = logo->gameObject;

    auto* start = UiBuild::Sliced(canvas, "StartBtn", Sprites::ButtonGreen, {320, 110}, 40, {0, -220});
    ctl->StartBtn = start->gameObject;
    // Left empty here; Start fills in the translated label once the login table is loaded.
    ctl->T_Login_Play = UiBuild::Text(start->gameObject, "T_Login_Play", "", 44, {300, 100});
    ctl->T_Login_Play->outline = true;
    ctl->T_Login_Play->outlineColor = hx::Color::Rgb255(30, 110, 40);
    auto* btn = start->gameObject->AddComponent<hx::Button>();
    // The raw pointer holds because the button sits under the canvas that carries ctl, so both go
    // with the same scene.
    btn->onClick = [ctl] { ctl->PlayGame(); };
    BaseUIAnimation::CreateButton(start->gameObject);  // it breathes and squashes when pressed

    // A parent of its own lets ShowErrorIfAny hide the whole bar in one call.
    auto* bar = hx::Instantiate("LoadingBar", canvas);
    bar->transform.localPosition = {0, -420, 0};
    auto* frame = UiBuild::Sliced(bar, "Frame", Sprites::LoadingBarFrame, {560, 56}, 26);
    (void)frame;
    auto* fill = UiBuild::Image(bar, "loadingimg", Sprites::LoadingBarFill, {540, 40});
    // The Filled type makes fillAmount decide how much of the picture is drawn;
    // SetLoadingPercentage drives it from 0 to 1.
    fill->type = hx::Image::Type::Filled;
    fill->fillAmount = 0;
    ctl->loadingimg = fill;
    ctl->loadingNum = UiBuild::Text(bar, "loadingNum", "0%", 30, {200, 50});
    ctl->loadingNum->outline = true;
    ctl->loadingText = UiBuild::Text(canvas, "loadingText", "Loading", 34, {400, 50}, {0, -480});
    ctl->loadingText->outline = true;
    // The empty string is also the sign that no error has been shown yet, so a placeholder here
    // would suppress the message.
    ctl->errorText = UiBuild::Text(canvas, "StartupError", "", 28, {640, 400}, {0, -380},
                                   hx::Color::Rgb255(255, 255, 255));
    ctl->errorText->outline = true;
    ctl->errorText->outlineColor = hx::Color::Rgb255(160, 20, 20);
    ctl->errorText->gameObject->SetActive(false);
}
