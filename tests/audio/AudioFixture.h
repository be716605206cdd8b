#pragma once
// The two audio players on a headless game, with the shipped audio table and clips loaded. The
// null audio device records every play, so a test reads what sounded.
#include <gtest/gtest.h>

#include <string>

#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "board/LevelManager.h"
#include "data/DataManager.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "store/TestScript.h"
#include "support/GameFixture.h"

class AudioTest : public GameTest {
  protected:
    SoundController* sound = nullptr;
    MusicController* music = nullptr;

    /// Starts the players; `soundSwitch` / `musicSwitch` are the saved switches they find.
    void StartPlayers(int soundSwitch = 1, int musicSwitch = 1) {
        TestScript::Instance()->SetInt(DataManager::SDBNO + "DB_SoundSwitch", soundSwitch);
        TestScript::Instance()->SetInt(DataManager::SDBNO + "DB_MusicSwitch", musicSwitch);
        hx::AppConfig cfg;
        cfg.headless = true;
        cfg.frameMicros = 20000;  // 20 ms frames: guard times fall on whole frames
        ASSERT_TRUE(hx::Application::Init(cfg));
        hx::Audio::Reset();
        auto* holder = hx::Instantiate("InitGame");
        sound = holder->AddComponent<SoundController>();
        music = holder->AddComponent<MusicController>();
        Frames(30);  // the clips load a few per frame
        ASSERT_TRUE(sound->InitOver && music->InitOver);
        ASSERT_TRUE(sound->dClips.count("ui_coin")) << "the shipped clips are built into the assets";
        hx::Audio::ClearPlayLog();
    }
    int Sounded(const std::string& clip) const {
        int n = 0;
        for (auto& p : hx::Audio::PlayLog()) n += p == "Audio/" + clip;
        return n;
    }
    void Ms(int ms) { hx::Application::RunFor(ms / 1000.0); }
};
