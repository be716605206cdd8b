#pragma once
// A level scene for one test: the real start-up straight into a fixture level (tests/board/levels),
// with a fixed seed and colour rotation, and helpers to shoot and to wait for the board to settle.
#include <algorithm>
#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "board/BoardPlayer.h"
#include "board/BoardRecorder.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/LevelManager.h"
#include "board/MapMoveSpawner.h"
#include "board/PassLevel.h"
#include "board/RemoveController.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "support/GameFixture.h"

inline std::string FixtureLevel(const std::string& name) {
    return std::string(HEXPOP_TEST_DIR) + "/board/levels/" + name + ".json";
}

class BoardTest : public GameTest {
  protected:
    void TearDown() override {
        BoardRecorder::enabled = false;
        BoardRecorder::ClearAll();
        BubbleSpawner::forcedRandomIndex = -1;
        LevelManager::sLevelFileOverride.clear();
        GameTest::TearDown();
    }
    /// Starts the game into the level file and waits until the board is built (opening not yet done).
    void Enter(const std::string& file, int rotation = 0, int levelId = 1, uint64_t seed = 1) {
        hx::Prefs::Close();
        GameOptions opt;
        opt.headless = true;
        opt.dataDir = dir.str();
        opt.seed = seed;
        opt.lang = "en_US";
        opt.level = levelId;
        LevelManager::sLevelFileOverride = file;
        BubbleSpawner::forcedRandomIndex = rotation;
        ASSERT_TRUE(GameApp::Start(opt));
        ASSERT_TRUE(RunUntil(
            [] {
                return BubbleSpawner::Instance &&
                       (BubbleSpawner::Instance->initEnd || BubbleSpawner::Instance->loadFailed);
            },
            30));
    }
    /// Enter, then play through the opening and the ready banner until a shot can be taken.
    void EnterAndStart(const std::string& file, int rotation = 0, int levelId = 1, uint64_t seed = 1) {
        Enter(file, rotation, levelId, seed);
        ASSERT_FALSE(Board()->loadFailed) << LevelManager::Instance()->sLoadError;
        ASSERT_TRUE(RunUntil([] { return PassLevel::bGameStart && BoardPlayer::Settled(); }, 30));
    }
    /// From now on the board records what it does (powers, catches, screens asked for, events).
    static void Record() {
        BoardRecorder::enabled = true;
        BoardRecorder::ClearAll();
    }
    static BubbleSpawner* Board() { return BubbleSpawner::Instance; }
    static BubbleObj* At(int r, int c) { return Board()->At(r, c); }
    static std::string KeyAt(int r, int c) {
        BubbleObj* b = At(r, c);
        return b ? b->mBubbleData.key : "";
    }
    /// Presses, holds for a few frames and lifts at a screen point.
    void Touch(hx::Vec2 p, int holdFrames = 4) {
        hx::Input::PushPointerDown(p);
        for (int k = 0; k < holdFrames; ++k) {
            hx::Input::PushPointerMove(p);
            hx::Application::Frame();
        }
        hx::Input::PushPointerUp(p);
        RunUntil([] { return !hx::Input::HasQueuedEvents(); }, 1);
        hx::Application::Frame();
    }
    /// A shot at `degrees` from the slot-1 bubble (90 = straight up); waits until the board settles.
    void ShootAngle(float degrees, bool wait = true) {
        BubbleObj* shot = Board()->ready_1.get();
        ASSERT_NE(shot, nullptr);
        const hx::Vec2 from =
            hx::Camera::main->WorldToScreenPoint(shot->gameObject->transform.position().xy());
        const float rad = degrees * 3.14159265f / 180.f;
        Touch(from + hx::Vec2{std::cos(rad), std::sin(rad)} * 300.f);
        if (wait) Settle();
    }
    void ShootAt(int row, int col, bool wait = true) {
        BubbleObj* shot = Board()->ready_1.get();
        ASSERT_NE(shot, nullptr);
        const hx::Vec2 from =
            hx::Camera::main->WorldToScreenPoint(shot->gameObject->transform.position().xy());
        const hx::Vec2 to = hx::Camera::main->WorldToScreenPoint(Board()->AnchorPos(row, col));
        Touch(from + (to - from).Normalized() * 300.f);
        if (wait) Settle();
    }
    void Settle() {
        Frames(3);
        ASSERT_TRUE(RunUntil([] { return BoardPlayer::Settled(); }, 60));
    }
    /// Puts a board bubble of `key` into a cell (the colour rotation of these tests is 0).
    static BubbleObj* Place(const std::string& key, int row, int col) {
        Board()->SpawnerInitData({key, row, col, 0, 0});
        return At(row, col);
    }
    static void Cover(int row, int col, const std::string& code) {
        At(row, col)->InitTop({code, row, col, 0, 0});
    }
    /// Resolves a bubble as if a shot had just landed in its cell, and waits for the board to settle.
    void Resolve(BubbleObj* shot, bool wait = true) {
        RemoveController::Instance->CheckRemove(shot, "");
        if (wait) Settle();
    }
    static int Score() { return LevelManager::Instance()->iNowScore; }
    /// Sounds asked for since the last call.
    std::vector<std::string> NewSounds() {
        std::vector<std::string> out;
        if (!SoundController::action) return out;
        const auto& all = SoundController::action->playedNames;
        for (size_t k = soundsSeen_; k < all.size(); ++k) out.push_back(all[k]);
        soundsSeen_ = all.size();
        return out;
    }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    size_t soundsSeen_ = 0;

    /// Makes the slot-1 bubble a given kind (the deal is random; tests pick what they shoot).
    static void Load(const std::string& key) {
        BubbleObj* b = Board()->ready_1.get();
        ASSERT_NE(b, nullptr);
        b->ChangeTo(key, false);
        b->isCheck = false;
    }
};
