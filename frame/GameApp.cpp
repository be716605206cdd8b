/*
 * Takes the game from command line to shutdown: ParseArgs fills the options, Start opens the save
 * store and then the engine and first scene, Run steps frames until a limit or quit, and Stop
 * takes both down again. Options reach the rest of the game mostly as statics that Start sets
 * before any scene exists. ResetGameState puts such statics and the singletons back so that one
 * process can start the game again.
 */
#include "frame/GameApp.h"

#include <SDL.h>

#include <filesystem>

#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "board/LevelManager.h"
#include "board/PassLevel.h"
#include "data/DataManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "frame/CoroutineController.h"
#include "frame/GameSceneManager.h"
#include "frame/GameScenes.h"
#include "frame/InitGame.h"
#include "frame/LoginScene.h"
#include "platform/Services.h"
#include "platform/WebRequest.h"
#include "store/TestScript.h"
#include "store/UserLevelManager.h"
#include "store/UserManager.h"
#include "store/Util.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {
// Cleared by Start and set by Run, so each start makes at most one backup.
bool g_backupTaken = false;
}

bool GameApp::ParseArgs(int argc, char** argv, GameOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i past the value, so the loop goes on with the next option. The argument is taken
        // as it stands, even with leading dashes, which lets "--seconds -1" through.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--seconds") {
            if (!value(v)) return false;
            // std::stod throws both for text that is no number and for one out of range; either
            // becomes an error message.
            try {
                o.seconds = std::stod(v);
            } catch (...) {
                error = "--seconds needs a number";
                return false;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            try {
                o.seed = std::stoull(v);
            } catch (...) {
                error = "--seed needs a whole number";
                return false;
            }
        } else if (a == "--lang") {
            if (!value(o.lang)) return false;
        } else if (a == "--renderer") {
            if (!value(o.renderer)) return false;
        } else if (a == "--time-service") {
            if (!value(o.timeService)) return false;
        } else if (a == "--error-report") {
            if (!value(o.errorReport)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--level") {
            if (!value(v)) return false;
            try {
                o.level = std::stoi(v);
            } catch (...) {
                error = "--level needs a level id";
                return false;
            }
        } else if (a == "--frames") {
            if (!value(v)) return false;
            try {
                o.frames = std::stoi(v);
            } catch (...) {
                error = "--frames needs a number";
                return false;
            }
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "--window") {
            if (!value(v)) return false;
            // Both numbers must be read: "800x600" gives 2, while "800" gives 1 and fails with
            // windowWidth already changed, so the options are not usable after a false.
            if (std::sscanf(v.c_str(), "%dx%d", &o.windowWidth, &o.windowHeight) != 2) {
                error = "--window needs WIDTHxHEIGHT";
                return false;
            }
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

// SDL_GetPrefPath returns a string the caller must release with SDL_free, hence the copy first. If
// it gives null, the save goes into the current folder.
std::string GameApp::DatabasePath(const std::string& dataDir) {
    std::string dir = dataDir;
    if (dir.empty()) {
        char* pref = SDL_GetPrefPath("Hexpop", "Hexpop");
        if (pref) {
            dir = pref;
            SDL_free(pref);
        } else {
            dir = ".";
        }
    }
    return (std::filesystem::path(dir) / "hexpop.db").string();
}

bool GameApp::Start(const GameOptions& opt) {
    g_backupTaken = false;
    // Tests whether a seed was given, not its value, so seed 0 counts too. Seeding comes before
    // the scene is built so that its random draws repeat.
    if (opt.seed) hx::Random::Seed(*opt.seed);
    const std::string db = DatabasePath(opt.dataDir);
    auto opened = hx::Prefs::Open(db);
    if (!opened.ok) {
        hx::Log::Error("save store: cannot open " + db + ": " + opened.message);
        return false;
    }
    // These statics have to be in place before ApplyPendingLoad below builds the first scene.
    WebRequest::SetTimeServiceAddress(opt.timeService);
    DataManager::ErrorReportAddress = opt.errorReport;
    DataManager::Net_Address = "file://" + std::filesystem::path(db).parent_path().string();
    InitGame::DeviceLanguage = opt.lang;
    LoginScene::forcedLevel = opt.level;

    hx::AppConfig cfg;
    cfg.headless = opt.headless;
    cfg.windowWidth = opt.windowWidth;
    cfg.windowHeight = opt.windowHeight;
    cfg.renderDriver = opt.renderer;
    if (!hx::Application::Init(cfg)) return false;
    // LoadScene finds a scene by name, so the names must be registered before it.
    RegisterGameScenes();
    // The first scene is built now, so the very first frame already draws it.
    hx::SceneManager::LoadScene(opt.firstScene);
    hx::SceneManager::ApplyPendingLoad();
    return true;
}

// A negative seconds becomes 1e300, in effect no limit, and 0 runs no frame. The 1e-9 absorbs
// rounding, so a clock at 0.9999999999 counts as 1 and no extra frame runs. Unscaled time keeps
// the limit working while timeScale is 0.
void GameApp::Run(const GameOptions& opt) {
    const double end = opt.seconds >= 0 ? opt.seconds : 1e300;
    while (hx::Application::Running() && hx::Time::unscaledTime + 1e-9 < end &&
           (opt.frames <= 0 || hx::Application::framesRun() < opt.frames)) {
        hx::Application::Frame();
        // A start that got all the way through is worth keeping as the backup of the save.
        if (!g_backupTaken && InitGame::bStartFlag) {
            // Set before the call, so a backup that fails is not tried again every frame.
            g_backupTaken = true;
            hx::Prefs::MakeBackup();
        }
    }
}

void GameApp::Stop() {
    if (auto* b = hx::Application::backend()) (void)b;
    // The engine goes first, so code that runs during its shutdown still finds the save store
    // open.
    hx::Application::Shutdown();
    hx::Prefs::Close();
}

// The engine shuts down before the singletons are reset, so scene objects do not outlive the
// managers they use. The save store is left to Stop. A new static that a run changes needs a line
// here, or its value carries over into the next test.
void GameApp::ResetGameState() {
    hx::Application::Shutdown();
    hx::Resources::ClearPrefabs();
    DataManager::ResetInstance();
    TestScript::ResetInstance();
    UserManager::ResetInstance();
    UserLevelManager::ResetInstance();
    LevelManager::ResetInstance();
    GameSceneManager::ResetInstance();
    UIManager::ResetInstance();
    UI::ResetInstance();
    CoroutineController::ClearInstance();
    // Left true, it would make the next Run take its backup after the very first frame.
    InitGame::bStartFlag = false;
    InitGame::IsBackground = false;
    InitGame::DeviceLanguage.clear();
    DataManager::iFirstLoginGameLoadCloud = 0;
    DataManager::MACCODE.clear();
    LoginScene::ICdkey = 0;
    LoginScene::forcedLevel = 0;
    BaseUIAnimation::Language = "English";
    BaseUIAnimation::LanguageTp = LanguageType::Simplified_Chinese;
    BaseUIAnimation::bClickButton = true;
    BaseUIAnimation::ResetFlags();
    BaseUIAnimation::ResetLanguageReports();
    UIManager::ResetStatics();
    SoundController::SoundSwitch = true;
    MusicController::MusicSwitch = true;
    MusicController::LevelNowMusicIndex = 0;
    PassLevel::bGameStart = false;
    Services::Get().ClearRecord();
    Util::SetNowOverride(std::nullopt);
    WebRequest::SetTimeServiceAddress("");
    DataManager::ErrorReportAddress.clear();
    // Run compares its limit with the absolute clock, so the next run needs a fresh one to get its
    // full time.
    hx::Time::Reset();
}
