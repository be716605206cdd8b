#pragma once
// A headless engine for one test: every process-wide engine state starts clean and is cleared again.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        hx::Time::Reset();
        hx::Input::Reset();
        hx::EventSystem::Reset();
        hx::AppConfig cfg;
        cfg.headless = true;
        cfg.frameMicros = frameMicros();
        ASSERT_TRUE(hx::Application::Init(cfg));
    }
    void TearDown() override {
        hx::Application::Shutdown();
        hx::Input::Reset();
        hx::Time::Reset();
    }
    virtual int64_t frameMicros() const { return 20000; }  // 50 fps: one fixed step per frame
    void Frames(int n) {
        for (int i = 0; i < n; ++i) hx::Application::Frame();
    }
    void Seconds(double s) { hx::Application::RunFor(s); }
};
