/*
 * Runs the game from start-up through its scene changes and checks what the player would see and
 * what is saved. Most tests call StartGame, step frames until a scene or flag appears, and then
 * read the profile store and the singletons. InitGame::bStartFlag marks a finished start-up, so
 * the tests that break a data file expect it to stay false with the reason shown on the login
 * screen. Others restart the game within one process or ask a small local server for the time.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/Resources.h"

#include "board/LevelManager.h"
#include "data/DataManager.h"
#include "frame/CoroutineController.h"
#include "frame/GameSceneManager.h"
#include "frame/InitGame.h"
#include "frame/LoadingSceneUI.h"
#include "frame/LoginScene.h"
#include "platform/Services.h"
#include "platform/WebRequest.h"
#include "store/ProfileKey.h"
#include "store/TestScript.h"
#include "store/UserManager.h"
#include "store/Util.h"
#include "support/GameFixture.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {
// The caller picks the default, so a key that was never written can be told from a stored zero;
// the lives check passes -1 for that reason.
int I(const std::string& n, int d = 0) { return TestScript::Instance()->GetInt(ProfileKey(n), d); }
std::string Scene() { return hx::SceneManager::ActiveSceneName(); }
}  // namespace

using StartupTest = GameTest;

TEST_F(StartupTest, FirstStartGoesStraightIntoLevelOneThenTheMap) {
    StartGame();
    Frames(1);
    ASSERT_EQ(Scene(), "LoginScene");
    // The bar must never run ahead of the load before 0.9 and must end at exactly 100 %.
    int lastShown = 0;
    // The condition doubles as a probe: it runs its checks on the login bar while waiting for the
    // scene to change, and lastShown keeps the final value after the login screen is gone.
    ASSERT_TRUE(RunUntil([&] {
        if (auto* ls = LoginScene::action) {
            EXPECT_GE(ls->displayProgress, lastShown);
            lastShown = ls->displayProgress;
            if (ls->operation && ls->operation->progress < 0.9f) {
                // The load fraction is cut to a whole percent, so at 0.456 the bar may show at
                // most 45.
                EXPECT_LE(ls->displayProgress, static_cast<int>(ls->operation->progress * 100));
            }
        }
        return Scene() != "LoginScene";
    }));
    EXPECT_EQ(lastShown, 100);
    EXPECT_EQ(Scene(), "GameScene");
    EXPECT_EQ(LevelManager::Instance()->iNowSelectLevelIndex, 1);
    EXPECT_EQ(I("DB_FirstLoginGame"), 1);
    EXPECT_TRUE(InitGame::bStartFlag);
    EXPECT_EQ(I("DB_LoveCount", -1), 5) << "a new profile starts with full lives";
    EXPECT_EQ(I("DB_SkillOpen_6"), 1);
    EXPECT_EQ(TestScript::Instance()->GetString(ProfileKey("DB_MACCODE"), "").size(), 32u);
    // Copied out before the game stops, so that the second start can be compared with the first.
    const std::string mac = TestScript::Instance()->GetString(ProfileKey("DB_MACCODE"), "");
    GameApp::Stop();

    // Stop, reset and start imitate closing and reopening the game in one process. The save
    // survives, so the first-login mark written above now sends the start to the map instead of
    // level one.
    GameApp::ResetGameState();
    StartGame();
    ASSERT_TRUE(RunUntil([] { return Scene() != "LoginScene" && Scene() != ""; }));
    EXPECT_EQ(Scene(), "MapScene");
    EXPECT_EQ(I("DB_FirstLoginMap"), 1);
    EXPECT_EQ(TestScript::Instance()->GetString(ProfileKey("DB_MACCODE"), ""), mac) << "the install id is made once";
}

TEST_F(StartupTest, MapAndLevelSwitchThroughTheLoadingScene) {
    // Marking the first login as done before the start skips the forced level one and leads to the
    // map.
    TestScript::Instance()->SetInt(ProfileKey("DB_FirstLoginGame"), 1);
    StartGame();
    ASSERT_TRUE(RunUntil([] { return Scene() == "MapScene"; }));
    // An open window is closed before the loading scene shows.
    auto* win = hx::Instantiate("SomeWindow");
    UIManager::Instance()->dicOpenUIs[EnumUIType::BuyLivesUI] = win;
    // The reference turns false once the window is destroyed, which the raw pointer could not
    // show.
    hx::Ref<hx::GameObject> winRef = win;
    DataManager::Instance()->bUiIsOpen = true;
    // Closing windows and showing the loading display happen inside this call, so they are checked
    // before any frame runs. The active scene is checked one frame later.
    GameSceneManager::Instance()->ChangeScene(EnumSceneType::GameScene);
    EXPECT_FALSE(winRef);
    EXPECT_FALSE(DataManager::Instance()->bUiIsOpen);
    EXPECT_TRUE(LoadingSceneUI::action->IsShown());
    Frames(1);
    EXPECT_EQ(Scene(), "LoadingScene");
    ASSERT_TRUE(RunUntil([] { return Scene() == "GameScene"; }));
    EXPECT_FALSE(LoadingSceneUI::action->IsShown());
    GameSceneManager::Instance()->ChangeScene(EnumSceneType::MapScene);
    ASSERT_TRUE(RunUntil([] { return Scene() == "MapScene"; }));
    const auto& rec = Services::Get().Record();
    EXPECT_NE(std::find(rec.begin(), rec.end(), "event:Loadingshow:0"), rec.end());
}

TEST_F(StartupTest, BackFromAGardenLevelSelectsTheLastPassedLevel) {
    TestScript::Instance()->SetInt(ProfileKey("DB_FirstLoginGame"), 1);
    StartGame();
    ASSERT_TRUE(RunUntil([] { return Scene() == "MapScene"; }));
    // No level has been passed in this profile, so the selection is expected to drop from 80003 to
    // 1, already within the ChangeScene call.
    LevelManager::Instance()->iNowSelectLevelIndex = 80003;
    DataManager::Instance()->ChangeSceneType = EnumSceneType::MapScene;
    GameSceneManager::Instance()->ChangeScene(EnumSceneType::MapScene);
    EXPECT_EQ(LevelManager::Instance()->iNowSelectLevelIndex, 1);
    ASSERT_TRUE(RunUntil([] { return Scene() == "MapScene"; }));
}

TEST_F(StartupTest, StartButtonWaitsForTheStartFlagAndCopiesDestroyThemselves) {
    StartGame();
    Frames(1);
    ASSERT_NE(LoginScene::action, nullptr);
    // The flag is forced off so that the press comes before start-up counts as finished, whatever
    // the first frame has done.
    InitGame::bStartFlag = false;
    LoginScene::action->PlayGame();
    EXPECT_EQ(I("DB_InitFistLoginAd1"), 0) << "a press before start-up finished does nothing";

    InitGame* first = InitGame::Action;
    auto* second = hx::Instantiate("InitGame2");
    second->AddComponent<InitGame>();
    // The copy gets a frame to remove itself; the first instance must keep the static pointer.
    Frames(1);
    EXPECT_EQ(InitGame::Action, first);
    EXPECT_EQ(hx::GameObject::FindAny("InitGame2"), nullptr);
}

TEST_F(StartupTest, SecondSingletonIsRefused) {
    // The instance has to exist first, since it is the second construction that is refused.
    UserManager::Instance();
    try {
        UserManager second;
        FAIL() << "a second construction must throw";
    } catch (const SingletonException& e) {
        EXPECT_STREQ(e.what(), "This UserManager Singleton Instance is not null !!!");
    }
}

TEST_F(StartupTest, BrokenTableStopsStartupWithAMessageOnScreen) {
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "Data");
    // A copy of the shipped tables with one table broken by a duplicate key.
    for (auto& e : std::filesystem::directory_iterator(std::string(HEXPOP_TEST_DIR) + "/../assets/Data"))
        if (e.is_regular_file()) std::filesystem::copy_file(e.path(), assets.path() / "Data" / e.path().filename());
    {
        // The two added rows repeat each other's key, so the table is broken whatever keys it held
        // before.
        std::ofstream f(assets.path() / "Data" / "Mapicon.txt", std::ios::app);
        f << "1,x,y,\n1,x,y,\n";
    }
    ::setenv("HEXPOP_ASSETS", assets.str().c_str(), 1);
    // The roots are worked out again after the variable changes; setting the variable alone would
    // leave the earlier roots in use.
    hx::Resources::SetRoots(hx::Resources::DefaultRoots());
    StartGame();
    // A fixed number of frames is run because the expected outcome is that the scene does not
    // change, which leaves no event to wait for.
    Frames(300);
    ::unsetenv("HEXPOP_ASSETS");
    // Restored ahead of the checks, because a failing ASSERT returns at once and would leave later
    // tests on the broken folder.
    hx::Resources::SetRoots(hx::Resources::DefaultRoots());
    EXPECT_EQ(Scene(), "LoginScene") << "the game stays on the login screen";
    EXPECT_FALSE(InitGame::bStartFlag);
    ASSERT_NE(LoginScene::action, nullptr);
    const std::string shown = LoginScene::action->errorText->text;
    EXPECT_NE(shown.find("Data/Mapicon"), std::string::npos) << shown;
    EXPECT_NE(shown.find("duplicate key"), std::string::npos) << shown;
}

namespace {
// A one-shot HTTP server on loopback answering with `body`.
class OneShotServer {
public:
    // The port is left at zero, so the system picks a free one and getsockname reads it back for
    // url(). Listening starts before the thread does, so a client can connect even if accept has
    // not been reached yet. The thread uses this object's members, so the object must stay in
    // place until it is joined.
    explicit OneShotServer(std::string body) : body_(std::move(body)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        listen(fd_, 1);
        thread_ = std::thread([this] {
            int c = accept(fd_, nullptr, nullptr);
            // Accept also fails when the destructor shuts the socket down before a client came;
            // the thread then simply ends.
            if (c < 0) return;
            char buf[1024];
            (void)recv(c, buf, sizeof buf, 0);
            const std::string reply = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                                      "\r\n\r\n" + body_;
            (void)send(c, reply.data(), reply.size(), 0);
            close(c);
        });
    }
    ~OneShotServer() {
        // On Linux the shutdown wakes a thread still blocked in accept. Without it, join could
        // wait forever when no request was made.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/time"; }

private:
    std::string body_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};
}  // namespace

TEST_F(StartupTest, NetworkDayFromTheConfiguredServiceOrTheLocalDay) {
    StartGame();
    ASSERT_TRUE(RunUntil([] { return InitGame::bStartFlag; }));
    // No service configured: the local day stands and nothing is asked of the network.
    ASSERT_TRUE(RunUntil([] { return InitGame::Action && InitGame::Action->netTime != "0"; }, 2));
    // resultTime tells where the day came from: 0 for the local clock, 1 for the time service.
    EXPECT_EQ(InitGame::Action->resultTime, 0);
    EXPECT_EQ(InitGame::Action->netTime, Util::GetNowTime_Day());

    // The digits after the two leading characters are taken as seconds, so the expected day is
    // that of 1700000000.
    OneShotServer server("xx1700000000");
    WebRequest::SetTimeServiceAddress(server.url());
    InitGame::Action->StartCoroutine(InitGame::Action->GetTimewww());
    // The answer comes from another thread over a socket, hence RunUntilReal instead of RunUntil.
    ASSERT_TRUE(RunUntilReal([] { return InitGame::Action->resultTime == 1; }));
    EXPECT_EQ(InitGame::Action->netTime, Util::DayOf(1700000000));

    // A service that cannot be reached falls back to the local day.
    WebRequest::SetTimeServiceAddress("http://127.0.0.1:1/none");
    // Set to 1 so that the 0 awaited below can only come from the failed request.
    InitGame::Action->resultTime = 1;
    InitGame::Action->StartCoroutine(InitGame::Action->GetTimewww());
    ASSERT_TRUE(RunUntilReal([] { return InitGame::Action->resultTime == 0; }));
    EXPECT_EQ(InitGame::Action->netTime, Util::GetNowTime_Day());

    InitGame::Action->InitTimeChina("123");
    EXPECT_EQ(InitGame::Action->resultTime, 0);
    // Thirteen digits are read as milliseconds: 1700000000123 gives second 1700000000. The short
    // "123" above is turned down and leaves the result at 0.
    InitGame::Action->InitTimeChina("1700000000123");
    EXPECT_EQ(InitGame::Action->resultTime, 1);
    EXPECT_EQ(InitGame::Action->netTime, Util::DayOf(1700000000));
}

TEST_F(StartupTest, WinIsRecorded) {
    StartGame();
    ASSERT_TRUE(RunUntil([] { return InitGame::bStartFlag; }));
    auto* lm = LevelManager::Instance();
    lm->iNowSelectLevelIndex = 1;
    lm->iNowStar = 2;
    lm->iNowScore = 4321;
    // Starts above zero so that the reset by WInData can be seen.
    lm->iFailureAll = 3;
    TestScript::Instance()->SetInt(ProfileKey("DB_LoveCount"), 5);
    InitGame::Action->WInData();
    EXPECT_EQ(lm->iFailureAll, 0);
    EXPECT_EQ(I("DB_LevelStar_1"), 2);
    EXPECT_EQ(I("DB_LevelScore_1"), 4321);
    EXPECT_EQ(I("DB_iNowPassLevelID"), 1);
    EXPECT_EQ(I("DB_LoveCount"), 6) << "the life spent on the level comes back";
    EXPECT_EQ(UserManager::Instance()->GetTaskCount("PassLevel"), 1);
}

TEST_F(StartupTest, DamagedSaveIsSetAsideAndTheBackupRestored) {
    StartGame();
    TestScript::Instance()->SetInt(ProfileKey("DB_iNowPassLevelID"), 12);
    TestScript::Instance()->SetInt(ProfileKey("DB_GOLD"), 345);
    GameOptions opt;
    opt.headless = true;
    opt.seconds = 3;
    GameApp::Run(opt);  // start-up finishes and the backup of this save is taken
    ASSERT_TRUE(InitGame::bStartFlag);
    // The game is stopped before its save is overwritten, so it no longer works on the file while
    // the test replaces it.
    GameApp::Stop();
    const std::string db = GameApp::DatabasePath(dir.str());
    {
        std::ofstream f(db, std::ios::binary | std::ios::trunc);
        f << std::string(4096, 'x');
    }
    GameApp::ResetGameState();
    LogCapture log;
    StartGame();
    // Read right after StartGame with no frame in between, so the restore has to be part of
    // opening the save.
    EXPECT_EQ(I("DB_iNowPassLevelID"), 12) << "the progress of the last good start is back";
    EXPECT_EQ(I("DB_GOLD"), 345);
    bool keptAside = false;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        keptAside |= e.path().filename().string().find("damaged") != std::string::npos;
    EXPECT_TRUE(keptAside) << "the damaged file is kept, never deleted";
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(StartupTest, BrokenPanelListStopsStartupNamingIt) {
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "Data");
    {
        std::ofstream f(assets.path() / "Data" / "UIPanelType.json");
        f << "{\"infoList\": [ {\"panelTypeString\": \"Play\"";  // cut off
    }
    ::setenv("HEXPOP_ASSETS", assets.str().c_str(), 1);
    hx::Resources::SetRoots(hx::Resources::DefaultRoots());
    // Reset after the roots change and before the start, so that a UI instance from an earlier
    // test is not carried over.
    UI::ResetInstance();
    StartGame();
    Frames(200);
    ::unsetenv("HEXPOP_ASSETS");
    hx::Resources::SetRoots(hx::Resources::DefaultRoots());
    EXPECT_EQ(Scene(), "LoginScene");
    EXPECT_FALSE(InitGame::bStartFlag);
    ASSERT_NE(LoginScene::action, nullptr);
    EXPECT_NE(LoginScene::action->errorText->text.find("Data/UIPanelType"), std::string::npos)
        << LoginScene::action->errorText->text;
}
