#pragma once
// A clean game for one test: a temporary save database, the headless engine, and every singleton
// and static hand-over flag of the game reset before and after.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "frame/GameApp.h"

class TempDir {
public:
    TempDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("hexpop-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    std::filesystem::path path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        id_ = hx::Log::AddSink([this](bool err, const std::string& line) { (err ? errors : infos).push_back(line); });
    }
    ~LogCapture() { hx::Log::RemoveSink(id_); }
    bool HasError(const std::string& part) const {
        for (auto& l : errors)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> errors, infos;

private:
    int id_ = 0;
};

class GameTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        GameApp::ResetGameState();
        ASSERT_TRUE(hx::Prefs::Open(GameApp::DatabasePath(dir.str())).ok);
    }
    void TearDown() override {
        GameApp::ResetGameState();
        hx::Prefs::Close();
    }
    /// Starts the whole game headless on this test's data folder, from the first scene.
    void StartGame(const std::string& lang = "en_US") {
        hx::Prefs::Close();
        GameOptions opt;
        opt.headless = true;
        opt.dataDir = dir.str();
        opt.seed = 1;
        opt.lang = lang;
        ASSERT_TRUE(GameApp::Start(opt));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) hx::Application::Frame();
    }
    /// Runs frames until `pred` holds; false when `maxSeconds` of game time pass first.
    template <class P>
    bool RunUntil(P pred, double maxSeconds = 20) {
        const double end = hx::Time::unscaledTime + maxSeconds;
        while (!pred()) {
            if (hx::Time::unscaledTime > end) return false;
            hx::Application::Frame();
        }
        return true;
    }
    /// The same, bounded by real time: for work done outside the game clock (web requests).
    template <class P>
    bool RunUntilReal(P pred, double maxRealSeconds = 5) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxRealSeconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            hx::Application::Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};
