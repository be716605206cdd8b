#pragma once
// LoginScene: the first screen. It shows the loading bar while the start-up object works and the
// next scene loads in the background: a returning player lands on the map, a new one in level 1.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

class LoginScene : public hx::Component {
public:
    static inline LoginScene* action = nullptr;
    static inline const std::string Logstrwww = "LoginScene - ";
    static inline bool bweb = true;
    static inline int ICdkey = 0;
    static inline int iii = 0;
    static inline int icounts = 0;
    /// Set by `--level N`: the login scene goes straight into that level (designers and tests).
    static inline int forcedLevel = 0;

    hx::GameObject* StartBtn = nullptr;
    hx::Camera* LoginSceneCamera = nullptr;
    hx::Image* LogImage = nullptr;
    hx::Text* T_Login_Play = nullptr;
    hx::GameObject* LogObj = nullptr;
    hx::GameObject* SpLogEn = nullptr;
    hx::GameObject* SpLogEngoogle = nullptr;
    hx::Text* loadingText = nullptr;
    hx::Image* loadingimg = nullptr;
    hx::Text* loadingNum = nullptr;
    hx::Text* errorText = nullptr;  ///< a start-up error, shown in place of the bar
    bool InitOver = false;
    std::shared_ptr<hx::AsyncOperation> operation;
    int displayProgress = 0;
    int toProgress = 0;
    int iTestCount = 0;
    bool bu = true;
    int i = 1;
    bool isLoadingEnd = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PlayGame();
    hx::Routine CallPlayGame();
    void GoGame();
    void SetLoadingPercentage(int Percentage);
    void OneDayOneSigninUI();
    void CheckLanguage();
    void SetLang(const std::string& sLanguage);
    void LoadLanguage();

    /// Builds the first scene: the start-up object with the scene-surviving managers, the cover,
    /// the camera and the login screen.
    static void Build();

private:
    hx::Routine LoadingTextLoop();
    hx::Routine LoadScene();
    bool ShowErrorIfAny();
};
