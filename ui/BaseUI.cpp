/*
 * Runs a managed window from creation to closing as a small state machine. Awake leads to Loading,
 * AsyncOnLoadData turns Loading into Ready, and frame updates reach the window while it is Ready.
 * SetState is the single place in this code that stores the state and tells subscribers. CloseUI
 * plays the sound and clip and hands over to the close chain, while Release marks the window
 * Closing and destroys its object.
 */
#include "ui/BaseUI.h"

#include "audio/SoundController.h"
#include "data/DataManager.h"
#include "engine/Time.h"
#include "frame/CoroutineController.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UIAnimator.h"
#include "ui/UiHooks.h"
#include "ui/UIManager.h"

namespace {
void PlayClose(const char* name) {
    if (SoundController::action) SoundController::action->playNow(name, false, 300);
}

// A free routine that touches no window, so it can finish after the window that started it has
// gone.
hx::Routine ClearOpenReward7Later() {
    co_await hx::WaitRealtime(1.0f);
    DataManager::Instance()->bOpenReward7 = false;
}
}  // namespace

void BaseUI::Awake() {
    SetState(EnumObjectState::Initial);
    // An override of OnAwake that skips the base version leaves the window in Initial, and
    // AsyncOnLoadData then does nothing until something sets Loading.
    OnAwake();
}

void BaseUI::OnAwake() {
    SetState(EnumObjectState::Loading);
    OnPlayOpenUIAudio();
}

void BaseUI::Start() {
    const EnumUIType id = GetUIType();
    if (id != EnumUIType::SignReward7UI && id != EnumUIType::ChinaShopUI)
        BaseUIAnimation::StartAnimation(gameObject);
    OnStart();
}

void BaseUI::Update() {
    if (state == EnumObjectState::Ready) OnUpdate(hx::Time::deltaTime);
}

void BaseUI::SetUI(const std::vector<std::any>& params) {
    (void)params;
    // Right after Awake the state is already Loading, so no event is raised. On a Ready window
    // this stops OnUpdate until it is Ready again.
    SetState(EnumObjectState::Loading);
}

void BaseUI::SetState(EnumObjectState s) {
    if (s == state) return;
    const EnumObjectState old = state;
    // Stored before the handlers run, so State() already gives the new value inside them.
    state = s;
    auto handlers = stateChanged_;  // a handler may unsubscribe itself
    // The loop walks the copy, so a handler removed during this round is still called once more.
    for (auto& [id, h] : handlers)
        if (h) h(this, s, old);
}

int BaseUI::SubscribeStateChanged(StateChangedHandler h) {
    stateChanged_.emplace_back(nextHandler_, std::move(h));
    // Ids start at 1 and go up by one, so an id is not reused after its handler is removed.
    return nextHandler_++;
}

void BaseUI::UnsubscribeStateChanged(int id) {
    std::erase_if(stateChanged_, [id](const auto& p) { return p.first == id; });
}

hx::Routine BaseUI::AsyncOnLoadData() {
    co_await hx::NextFrame();
    // The state is checked again after the wait, because the window may have begun closing in that
    // frame.
    if (state == EnumObjectState::Loading) {
        OnLoadData();
        SetState(EnumObjectState::Ready);
    }
}

void BaseUI::Release() {
    SetState(EnumObjectState::Closing);
    hx::Destroy(gameObject);
    OnRelease();
}

void BaseUI::OnRelease() {
    OnPlayCloseUIAudio();
    // The blur behind windows is not drawn in this build, so there is nothing to switch off.
}

void BaseUI::CloseUI(bool bDouble, bool bOpenOther, bool bChangeScenes) {
    auto* dm = DataManager::Instance();
    const EnumUIType id = GetUIType();
    if (id == EnumUIType::HuaShopUI) UiHooks::Call(UiHooks::FlowerGuideStep6);
    dm->bBuyLi1 = false;
    dm->bBuyLi2 = false;
    if (id == EnumUIType::GuideMinUI || id == EnumUIType::GuideMaxUI) {
        if (dm->bopenMaxGuide) {
            UiHooks::Call(UiHooks::AdvanceLevelGuide);
            dm->bopenMaxGuide = false;
        }
    } else if (id == EnumUIType::PlayUI) {
        PlayClose("ui_popup_start_level_disappear");
    } else if (id != EnumUIType::ChinaShopUI) {
        PlayClose("ui_Recover_swoop");
    }
    if (id == EnumUIType::SignReward7UI || id == EnumUIType::ChinaShopUI) {
        // These two close themselves, without a close clip; only the reward hand-over flag waits.
        if (id == EnumUIType::SignReward7UI) UiHooks::Call(UiHooks::RefreshSign7State);
        // Returning here skips the close chain, so its UIManager call and follow-up windows do not
        // happen for these two.
        CoroutineController::Instance()->StartCoroutine(ClearOpenReward7Later());
        return;
    }
    if (auto* panel = gameObject->Find("Panel"))
        if (auto* anim = panel->GetComponent<UIAnimator>())
            anim->SetInteger(UIAnimator::kStateInt, UIAnimator::kCloseClip);
    // Runs even when there is no Panel or animator to play the clip.
    BaseUIAnimation::StartCloseChain(id, bDouble, bOpenOther, bChangeScenes);
}
