/*
 * Runs the game's start-up and holds a few services used later. Start launches two coroutines:
 * GetTimewww settles the current day, from a time service or the local clock, while IEInit loads
 * the tables, waits until the platform components report ready, initialises the profile and
 * finally sets bStartFlag, which LoginScene::PlayGame requires. A table or panel failure ends
 * IEInit early with the flag still false. The rest records a won level and saves on pause or quit.
 */
#include "frame/InitGame.h"

#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "board/LevelManager.h"
#include "board/PassLevel.h"
#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "frame/GameSceneManager.h"
#include "frame/LoginScene.h"
#include "frame/SceneSurvivor.h"
#include "i18n/Localization.h"
#include "platform/PlatformComponent.h"
#include "platform/Services.h"
#include "store/PayManager.h"
#include "store/ProfileKey.h"
#include "store/TestScript.h"
#include "store/UserLevelManager.h"
#include "store/UserManager.h"
#include "store/Util.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"

namespace {

// A random install id, made once: never a hardware identifier.
std::string MakeInstallId() {
    static const char* hex = "0123456789abcdef";
    std::string id;
    // The mask keeps the low four bits, an index from 0 to 15, so the id is 32 hex digits long.
    for (int i = 0; i < 32; ++i) id += hex[hx::Random::Next64() & 15];
    return id;
}
}  // namespace

void InitGame::Awake() {
    // A second InitGame has had its object destroyed by this call and must add nothing to it.
    if (!KeepFirstInstance(this, Action)) return;
    // The cloud-log component comes up with the start-up object.
    if (!CloudLog::action) gameObject->GetOrAddComponent<CloudLog>();
}

void InitGame::OnDestroy() { ForgetInstance(this, Action); }

void InitGame::Start() {
    // A duplicate that still reaches Start would otherwise run the whole start-up a second time.
    if (Action != this) return;
    auto* dm = DataManager::Instance();
    // Read under the local day for now; ApplyNetworkDay reads it again once the network day is
    // known, because the key contains the day.
    dm->iDareCount = Store().GetInt(ProfileKey("DB_DareCount") + Util::GetNowTime_Day(), 0);
    // This coroutine waits 0.1 seconds before it writes netTime, so its result replaces the local
    // day that Init_Game sets below.
    StartCoroutine(GetTimewww());
    Init_Game();
    std::string mac = Store().GetString(ProfileKey("DB_MACCODE"), "");
    // The id is stored on the first start and read back afterwards, so it stays the same for as
    // long as the profile does.
    if (mac.empty()) {
        mac = MakeInstallId();
        Store().SetString(ProfileKey("DB_MACCODE"), mac);
    }
    DataManager::MACCODE = mac;
    if (!dm->bChinaIos && bChinaVersion)
        hx::Log::AddSink([](bool isError, const std::string& line) {
            // rfind with position 0 matches only at the start of the line, so an error that merely
            // contains "[report]" further on is still passed on.
            if (isError && line.rfind("[report]", 0) != 0) MusicController::UpdateErrorLog(line);
        });
}

void InitGame::Init_Game() {
    const std::string saved = Store().GetString(ProfileKey("DB_Language"), "");
    if (!saved.empty()) {
        BaseUIAnimation::Language = saved;
        LoadLanguage();
    }
    StartCoroutine(IEInit());
    netTime = Util::GetNowTime_Day();
}

hx::Routine InitGame::IEInit() {
    auto* dm = DataManager::Instance();
    // InitData fills a new profile's DB_LoveCount from this maximum, so it has to be set before
    // that call.
    dm->iLoveMaxAll = 5;
    dm->iLoveUse = 1;
    LevelManager::Instance()->ResTime = 1800;
    BaseUIAnimation::Language = "Simplified_Chinese";
    CheckLanguage();
    co_await hx::NextFrame();

    // A broken table or panel list stops the start-up here; the login scene shows dm->loadError.
    if (!dm->LocalStaticLoadData()) co_return;
    if (std::string panelError; !UI::Instance()->LoadPanelList(panelError)) {
        // An error that is already recorded is kept, so the login screen shows the first cause.
        if (dm->loadError.empty()) dm->loadError = panelError;
        co_return;
    }
    co_await hx::NextFrame();

    while (!CheckInit()) co_await hx::NextFrame();

    // A negative gold balance is raised to 0; zero and above are left alone.
    if (Store().GetInt(ProfileKey("DB_GOLD"), 0) < 0) Store().SetInt(ProfileKey("DB_GOLD"), 0);
    co_await hx::NextFrame();

    if (bChinaVersion) OpenSkill();
    InitFistLoginGameDay();
    GameSceneManager::Instance()->InitSceneInfo();
    InitData();
    UserLevelManager::Instance()->LoginGame();
    Services::Get().Event("start");
    BaseUIAnimation::LoadLanguage();
    Localization::RefreshOpenTexts();
    Services::Get().HideSplash();
    // This comes last because it unlocks the start button: by now the scene names, the profile and
    // the texts are in place.
    bStartFlag = true;
}

// IEInit polls this once a frame with no time limit. A component that doesn't exist counts as not
// ready, so one that is never created holds the start-up here for good. SocialService is needed
// only when bChinaVersion is false.
bool InitGame::CheckInit() {
    auto ready = [](auto* c) { return c && c->InitOver; };
    if (!ready(PaymentService::action) || !ready(CloudLog::action)) return false;
    if (!bChinaVersion && !ready(SocialService::action)) return false;
    if (!ready(MusicController::action) || !ready(SoundController::action)) return false;
    if (!ready(HostBridge::action) || !ready(Notifications::action)) return false;
    return LoginScene::action && LoginScene::action->InitOver;
}

// Both day fields take the day of the given Unix time, and resultTime 1 marks it as a network day;
// the fallbacks set 0. The dare count is reloaded because the device's own day may differ.
void InitGame::ApplyNetworkDay(long long unixSeconds) {
    netTime = sNetTime = Util::DayOf(unixSeconds);
    resultTime = 1;
    DataManager::Instance()->iDareCount = Store().GetInt(ProfileKey("DB_DareCount") + netTime, 0);
}

hx::Routine InitGame::GetTimewww() {
    co_await hx::Wait(0.1f);
    // The time service is a setting; with none (the default) or on any failure the local day stands.
    const std::string& address = WebRequest::TimeServiceAddress();
    if (address.empty()) {
        resultTime = 0;
        netTime = sNetTime = Util::GetNowTime_Day();
        co_return;
    }
    auto pending = WebRequest::Get(address, 3000);
    auto answered = [pending] { return pending->done.load(); };
    co_await hx::WaitUntil(answered);
    const auto& r = pending->reply;
    // The answer carries two leading characters before the Unix seconds.
    long long seconds = 0;
    // A body of two characters or fewer has no digits to read. "xx1700000000", for example, gives
    // 1700000000 after the prefix is cut.
    bool ok = r.ok && r.body.size() > 2;
    if (ok) {
        try {
            size_t used = 0;
            const std::string digits = r.body.substr(2);
            // stoll throws on text without a leading number and on overflow; the catch turns both
            // into the local-day fallback. Zero and negative values are refused too.
            seconds = std::stoll(digits, &used);
            ok = seconds > 0;
        } catch (...) {
            ok = false;
        }
    }
    if (!ok) {
        resultTime = 0;
        netTime = sNetTime = Util::GetNowTime_Day();
        co_return;
    }
    ApplyNetworkDay(seconds);
}

void InitGame::InitTimeChina(const std::string& str) {
    if (str.size() < 10) {
        netTime = Util::GetNowTime_Day();
        resultTime = 0;
        return;
    }
    try {
        // Only the first ten characters count, so a millisecond stamp such as "1700000000123" is
        // read as 1700000000 seconds.
        ApplyNetworkDay(std::stoll(str.substr(0, 10)));
    } catch (...) {
        netTime = Util::GetNowTime_Day();
        resultTime = 0;
    }
}

// Books a won level: the failure count is cleared and the task, the user level and the result are
// recorded. The life is given back only when no unlimited-lives time is left.
void InitGame::WInData() {
    auto* lm = LevelManager::Instance();
    auto* um = UserManager::Instance();
    lm->iFailureAll = 0;
    um->SetPassTask("PassLevel", 1);
    UserLevelManager::Instance()->GameWin();
    if (um->getLoveInfinite() <= 0) lm->AddLove(1);
    Services::Get().Event("win:" + std::to_string(lm->iNowSelectLevelIndex));
    if (PassLevel::action) PassLevel::action->SaveUserTask();
    um->SetNowPassLevelNumber(lm->iNowSelectLevelIndex, lm->iNowStar, lm->iNowScore);
}

void InitGame::OpenSkill() {
    // Sets the open flag of seven skills, 0 to 6, at every start.
    for (int t = 0; t <= 6; ++t) Store().SetInt(ProfileKey("DB_SkillOpen_") + std::to_string(t), 1);
}

void InitGame::InitFistLoginGameDay() {
    const int now = Util::GetNowTime();
    // Zero means the first-start time was never stored, so this block runs once per profile and
    // later starts keep the original dates.
    if (Store().GetInt(ProfileKey("DB_InitFistLoginGameDay"), 0) == 0) {
        Store().SetInt(ProfileKey("DB_InitFistLoginGameDay"), now);
        Store().SetString(ProfileKey("DB_InitFistLoginGameDayT"), Util::GetNowTime_Day());
        Store().SetInt(ProfileKey("DB_InitFistLoginGameDayOppoAd"), now);
        const std::string d = Util::GetNowTime_Day();
        // The slices expect an eight-character day: "20240315" is stored as "2024-03-15".
        Store().SetString(ProfileKey("DB_FistLoginSignRewardDay"), d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2));
    }
    if (bChinaVersion && now - Store().GetInt(ProfileKey("DB_RDaojuList_Time"), 0) > 28800)
        Store().SetString(ProfileKey("DB_RDaojuList"), "");
}

void InitGame::InitData() {
    auto* dm = DataManager::Instance();
    // The default -1 tells a missing entry from a stored 0, so a player who has run out of lives
    // isn't refilled by restarting.
    if (Store().GetInt(ProfileKey("DB_LoveCount"), -1) == -1) Store().SetInt(ProfileKey("DB_LoveCount"), dm->iLoveMaxAll);
    Store().SetInt(ProfileKey("DB_HideSettingBtnUI"), 0);
    Store().SetInt(ProfileKey("DB_FacebookLogin"), 0);
    if (bChinaVersion) XiuzhengData();
    SetGameAward();
    UserManager::Instance()->initUserID();
    UserManager::Instance()->LoadNowPassLevelNumber();
}

void InitGame::XiuzhengData() { UserManager::Instance()->XiuzhengData(); }

void InitGame::SetGameAward() {
    // This version has opened the profile; the new-player gift is marked as handled.
    if (Store().GetInt(ProfileKey("DB_newUser1218"), 0) == 0) Store().SetInt(ProfileKey("DB_newUser1218"), 1);
    if (Store().GetInt(ProfileKey("DB_NewUser50"), 0) == 0) Store().SetInt(ProfileKey("DB_NewUser50"), 1);
}

void InitGame::CheckLanguage() { Localization::CheckLanguage("DB_FirstLanguage", DeviceLanguage); }
void InitGame::SetLang(const std::string& sLanguage) { Localization::SetLang(sLanguage); }
void InitGame::LoadLanguage() { Localization::LoadSavedLanguage(); }

void InitGame::OnApplicationPause(bool paused) {
    // The call for returning to the foreground also arrives here, with false, and saves nothing.
    if (!paused) return;
    IsBackground = true;
    Services::Get().Event("pause");
    TestScript::Instance()->Save();
}

void InitGame::OnApplicationQuit() {
    IsBackground = true;
    Services::Get().Event("quit");
    TestScript::Instance()->Save();
}
