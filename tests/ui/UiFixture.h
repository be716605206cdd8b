#pragma once
// A headless game with just what the windows and panels need: the language and audio tables, the
// scene-surviving helpers (BaseUIAnimation, SoundController) and a scene with a "Canvas". Stand-in
// window and panel templates record what was made, so a test reads which screen opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "data/DataManager.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "support/GameFixture.h"
#include "ui/BasePanel.h"
#include "ui/BaseUI.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"
#include "ui/UIManager.h"
#include "ui/UIPathDefines.h"
#include "ui/UiKit.h"

/// A window that is only its id, the frame's required children and a record of its life.
class StandInWindow : public BaseUI {
  public:
    static inline std::vector<EnumUIType> made;  ///< in the order the windows were made
    EnumUIType id = EnumUIType::None;
    std::vector<std::any> params;
    int updates = 0;
    EnumUIType GetUIType() override { return id; }
    void SetUI(const std::vector<std::any>& p) override {
        BaseUI::SetUI(p);
        params = p;
    }
    void OnUpdate(float) override { ++updates; }
};

/// A panel with a chosen entry style.
class StandInPanel : public BasePanel {
  public:
    UIType style = UIType::POP;
    int paused = 0, resumed = 0, exited = 0;
    UIType GetUIType() override { return style; }
    void OnPause() override { ++paused; }
    void OnResume() override { ++resumed; }
    void OnExit() override { ++exited; }
};

class UiTest : public GameTest {
  protected:
    hx::GameObject* canvas = nullptr;
    SoundController* sound = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        StandInWindow::made.clear();
        hx::AppConfig cfg;
        cfg.headless = true;
        cfg.frameMicros = 20000;
        ASSERT_TRUE(hx::Application::Init(cfg));
        auto* dm = DataManager::Instance();
        ASSERT_TRUE(DataManager::LoadData("", "Language", false, "", dm->dDataLanguage).ok);
        ASSERT_TRUE(
            DataManager::LoadData("", "LanguageStyle_Simplified_Chinese", false, "", dm->dDataLanguageStyle)
                .ok);
        hx::SceneManager::Register("LoadingScene", [] {});
        auto* holder = hx::Instantiate("InitGame");
        hx::DontDestroyOnLoad(holder);
        holder->AddComponent<BaseUIAnimation>();
        sound = holder->AddComponent<SoundController>();
        canvas = hx::Instantiate("Canvas");
        canvas->AddComponent<hx::Canvas>();
        Frames(1);
    }

    /// Every window id gets the stand-in template (the real templates are registered again after).
    void StandInWindows() {
        UIManager::Instance();  // registers the real templates first, so the stand-ins win
        UI::Instance();
        for (int i = 0; i < kEnumUITypeCount; ++i) {
            const auto id = static_cast<EnumUIType>(i);
            hx::Resources::RegisterPrefab(UIPathDefines::GetPrefabPathByType(id), [id](hx::GameObject*) {
                auto w = UiKit::WindowRoot(std::string("Window") + EnumUITypeName(id));
                auto* ui = w.root->AddComponent<StandInWindow>();
                ui->id = id;
                StandInWindow::made.push_back(id);
                return w.root;
            });
        }
    }

    /// Every panel of the panel list gets a stand-in template of the given style.
    void StandInPanels(UIType style = UIType::POP) {
        UIManager::Instance();
        for (auto& [type, path] : UI::Instance()->panelPathDict)
            hx::Resources::RegisterPrefab(path,
                                          [style, name = UIPanelTypeName(type)](hx::GameObject* parent) {
                                              auto* root = hx::Instantiate("Panel" + name, parent);
                                              UiKit::PanelFrame(root, {400, 300});
                                              root->AddComponent<StandInPanel>()->style = style;
                                              return root;
                                          });
    }

    hx::GameObject* Window(EnumUIType id) {
        auto& open = UIManager::Instance()->dicOpenUIs;
        auto it = open.find(id);
        return it == open.end() ? nullptr : it->second.get();
    }
    StandInWindow* StandIn(EnumUIType id) {
        auto* go = Window(id);
        return go ? go->GetComponent<StandInWindow>() : nullptr;
    }
    int Played(const std::string& name) const {
        int n = 0;
        for (auto& p : sound->playedNames) n += p == name;
        return n;
    }
    void Seconds(double s) { hx::Application::RunFor(s); }
    /// A tap at canvas coordinates (origin at the screen centre, y up).
    void TapCanvas(hx::Vec2 p) {
        hx::Input::PushTap({p.x + hx::Input::kScreenWidth / 2, p.y + hx::Input::kScreenHeight / 2});
        Frames(3);
    }
};
