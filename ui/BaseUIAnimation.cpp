/*
 * Animates buttons and windows, and decides what opens after a window has closed. Buttons breathe
 * in an endless loop that a press or click interrupts and later restarts. Windows drop in through
 * StartAnimation and leave through StartCloseChain, whose routine waits, closes the window in
 * UIManager and then works through a list of follow-up rules. Those rules are driven by one-shot
 * flags that other screens leave in DataManager and UIManager, so both the order of the rules and
 * the moment a flag is cleared matter.
 */
#include "ui/BaseUIAnimation.h"

#include "board/LevelManager.h"
#include "board/PassLevel.h"
#include "data/DataManager.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "ui/UiTweens.h"
#include "frame/CoroutineController.h"
#include "frame/GameSceneManager.h"
#include "frame/InitGame.h"
#include "frame/SceneSurvivor.h"
#include "platform/Services.h"
#include "store/TestScript.h"
#include "store/Util.h"
#include "ui/EventTrigger.h"
#include "ui/UI.h"
#include "ui/UIManager.h"
#include "ui/UiHooks.h"
#include "ui/UiTemplates.h"

namespace {
// Marks a button that breathes, so a press or click can bring the breathing back afterwards.
class Breathing : public hx::Component {};


// Runs from tween callbacks, when the button may already be destroyed. Buttons without the marker
// stay still.
void ResumeBreathing(hx::GameObject* obj) {
    if (obj && !obj->destroyed() && obj->GetComponent<Breathing>()) BaseUIAnimation::ButtonPingpong(obj);
}
}  // namespace

void BaseUIAnimation::Awake() {
    if (KeepFirstInstance(this, action)) UiTemplates::Register();
}

void BaseUIAnimation::Update() {
    // Developer keys: the shared windows and panels on any screen, to check layouts and languages.
    const int f9 = hx::Key::F1 + 8;
    // Relies on the function keys having consecutive codes: F1 + 8 is F9, and the four checks
    // cover F9 to F12.
    if (hx::Input::GetKeyDown(f9)) UIManager::Instance()->OpenUI(EnumUIType::LanguageUI, {});
    if (hx::Input::GetKeyDown(f9 + 1))
        UIManager::Instance()->OpenUI(EnumUIType::MessageUI,
                                      {std::string("QuitUITitle"), std::string("QuitGame1")});
    if (hx::Input::GetKeyDown(f9 + 2)) UI::Instance()->OpenPanel(UIPanelType::yuyanPanel, {});
    if (hx::Input::GetKeyDown(f9 + 3)) UI::Instance()->OpenPanel(UIPanelType::ExitUI, {});
}
void BaseUIAnimation::OnDestroy() {
    ForgetInstance(this, action);
}

BaseUIAnimation::BuildFlags& BaseUIAnimation::Flags() {
    // The InitGame values are copied on the first call. A later change there has no effect until
    // ResetFlags copies them again.
    static BuildFlags flags{InitGame::bChinaVersion, InitGame::bEnios, InitGame::bCloseLBForEnIos,
                            InitGame::bHideSign7Task};
    return flags;
}

void BaseUIAnimation::ResetFlags() {
    Flags() = {InitGame::bChinaVersion, InitGame::bEnios, InitGame::bCloseLBForEnIos,
               InitGame::bHideSign7Task};
}

// ---- buttons ------------------------------------------------------------------------------------

void BaseUIAnimation::CreateButton(hx::GameObject* obj, bool bAdEvent) {
    if (!obj) return;
    obj->GetOrAddComponent<Breathing>();
    ButtonPingpong(obj);
    if (!bAdEvent) return;
    auto* trigger = obj->GetOrAddComponent<EventTrigger>();
    // The release is tied to the pointer leaving the button; ButtonUp ignores an exit that no
    // press came before.
    trigger->Add(EventTriggerType::PointerExit, [](hx::GameObject* g) { ButtonUp(g); });
    trigger->Add(EventTriggerType::PointerDown, [](hx::GameObject* g) { ButtonDown(g); });
}

void BaseUIAnimation::ButtonPingpong(hx::GameObject* obj) {
    if (!obj) return;
    hx::Ref<hx::GameObject> ref = obj;
    // One breath takes two seconds, swapping a 2% stretch between height and width, and its
    // completion starts the next. SetTarget ties the sequence to the button, which lets Kill(obj)
    // in the press and click code end the loop.
    hx::Sequence()
        .Append(hx::Tweens::Scale(obj, hx::Vec3{0.98f, 1.02f, 1}, 1.0f).SetEase(hx::Ease::InOutSine))
        .Append(hx::Tweens::Scale(obj, hx::Vec3{1.02f, 0.98f, 1}, 1.0f).SetEase(hx::Ease::InOutSine))
        .SetTarget(obj)
        .OnComplete([ref] {
            if (ref) ButtonPingpong(ref.get());
        })
        .AsTween()
        .SetUpdate(true);
}

void BaseUIAnimation::ButtonDown(hx::GameObject* obj) {
    if (!obj) return;
    // One flag serves all buttons: it records that some button is down, not which one.
    if (action) action->bbtnDown = true;
    hx::Tweens::Kill(obj);
    // Breathing may have been stopped part way, so the press starts from the plain size.
    obj->transform.localScale = {1, 1, 1};
    // Each pair is a scale and its seconds. The steps bounce for 0.69 s in all and settle at
    // 0.884, where the button stays until another animation takes over.
    static const float steps[][2] = {{0.81f, 0.10f}, {0.90f, 0.12f}, {0.84f, 0.12f},
                                     {0.89f, 0.12f}, {0.87f, 0.10f}, {0.884f, 0.13f}};
    hx::Sequence seq;
    for (auto& s : steps) seq.Append(hx::Tweens::Scale(obj, s[0], s[1]).SetEase(hx::Ease::OutSine));
    seq.SetTarget(obj).AsTween().SetUpdate(true);
}

void BaseUIAnimation::ButtonUp(hx::GameObject* obj) {
    if (!obj || !action || !action->bbtnDown) return;
    action->bbtnDown = false;
    hx::Tweens::Kill(obj);
    // Three steps of 0.08 s run end to end through their delays: out to 1.13, in to 0.9, back to
    // 1. Breathing resumes after 0.24 s.
    UiScaleTo(obj, {1.13f, 1.13f, 1}, 0.08f);
    UiScaleTo(obj, {0.9f, 0.9f, 1}, 0.08f).SetDelay(0.08f);
    hx::Ref<hx::GameObject> ref = obj;
    UiScaleTo(obj, {1, 1, 1}, 0.08f).SetDelay(0.16f).OnComplete([ref] { ResumeBreathing(ref.get()); });
}

void BaseUIAnimation::ClickButton(hx::GameObject* obj) {
    // The flag drops before the null check, so a click without an object still starts the lock.
    // The delayed call raises it again.
    bClickButton = false;
    hx::Tweens::DelayedCall(kClickLockSeconds, [] { bClickButton = true; }).SetUpdate(true);
    if (!obj) return;
    hx::Tweens::Kill(obj);
    // Five squash targets started together: the shortest win first, the longer ones finish the wobble.
    UiScaleTo(obj, {0.7f, 0.7f, 1}, 0.1f);
    UiScaleTo(obj, {0.7f, 0.95f, 1}, 0.1167f);
    UiScaleTo(obj, {0.8f, 0.7f, 1}, 0.1167f);
    UiScaleTo(obj, {0.75f, 0.85f, 1}, 0.083f);
    UiScaleTo(obj, {0.8f, 0.8f, 1}, 0.083f);
    hx::Ref<hx::GameObject> ref = obj;
    // Starts at 0.1167 s, when the longest squash ends, and lasts 0.334 s, so breathing returns
    // after about 0.45 s.
    UiScaleTo(obj, {1, 1, 1}, 0.334f).SetDelay(0.1167f).OnComplete([ref] { ResumeBreathing(ref.get()); });
}

// ---- windows ------------------------------------------------------------------------------------

void BaseUIAnimation::StartAnimation(hx::GameObject* obj) {
    if (!obj) return;
    if (auto* mask = obj->Find("mask")) mask->SetActive(true);
    hx::GameObject* panel = obj->Find("Panel");
    if (!panel) return;
    // The panel drops from 1500 to 50 below its place in 0.2 s, then settles at 0 in another 0.1
    // s. The delay on the second move keeps the two from overlapping.
    panel->transform.localPosition = {0, 1500, panel->transform.localPosition.z};
    hx::Tweens::LocalMoveY(panel, -50, 0.2f).SetEase(hx::Ease::OutSine).SetUpdate(true);
    hx::Tweens::LocalMoveY(panel, 0, 0.1f).SetDelay(0.2f).SetEase(hx::Ease::InSine).SetUpdate(true);
}

void BaseUIAnimation::StartCloseChain(EnumUIType id, bool bDouble, bool bOpenOther, bool bChangeScenes) {
    // The chain outlives the window it closes, so it runs on the shared instance, or on the
    // coroutine controller when there is none.
    hx::Component* runner = action ? static_cast<hx::Component*>(action) : CoroutineController::Instance();
    runner->StartCoroutine(IEEnd(id, bDouble, bOpenOther, bChangeScenes));
}

// After the wait and the close, the rules are tried from top to bottom. Down to the bOpenOther
// rule most matches end the routine, so an earlier rule hides the later ones. Below it the checks
// do not return, and several may act on one close.
hx::Routine BaseUIAnimation::IEEnd(EnumUIType id, bool bDouble, bool bOpenOther, bool bChangeScenes) {
    (void)bChangeScenes;
    using T = EnumUIType;
    const bool slowClose = id == T::PlayUI || id == T::LoseUI || id == T::WinUI;
    // Leaves time for the close clip before UIManager is told to close the window.
    co_await hx::WaitRealtime(slowClose ? 0.8f : 0.5f);

    auto* um = UIManager::Instance();
    auto* dm = DataManager::Instance();
    auto* lm = LevelManager::Instance();
    const BuildFlags flags = Flags();
    auto open = [um](T next) { um->OpenUI(next, {}); };
    auto openPanel = [](UIPanelType p) { UI::Instance()->OpenPanel(p, {}); };
    auto changeScene = [](EnumSceneType s) { GameSceneManager::Instance()->ChangeScene(s); };
    um->CloseUI(id, bDouble);

    if (dm->bBuyLiveSale) {
        // Cleared even when EBuyLiveSale is None; in that case the rules below still get their
        // turn.
        dm->bBuyLiveSale = false;
        if (dm->EBuyLiveSale != T::None) {
            const T next = dm->EBuyLiveSale;
            open(next);
            dm->EBuyLiveSale = T::None;
            co_return;
        }
    }
    const bool inGame = dm->ChangeSceneType == EnumSceneType::GameScene;
    if (inGame) {
        if (id == T::LoseUI && um->OtherOpenUI == T::BuyLivesChinaUI) {
            openPanel(UIPanelType::BuyLivesChinaUI);
            co_return;
        }
        if (id == T::BuyLivesChinaUI) {
            // Out of lives in a level: leave for the map, or play the level again after buying.
            changeScene(dm->bexitGameScene ? EnumSceneType::MapScene : EnumSceneType::GameScene);
            co_return;
        }
    }
    // There is no return here, so the PlayUI rules further down still apply after the scene change
    // is requested.
    if (id == T::PlayUI && dm->bplayExitMap && inGame) changeScene(EnumSceneType::MapScene);
    if (id == T::ChinaShopUI && dm->bAutoPlayGame) {
        open(T::PlayUI);
        co_return;
    }
    if (id == T::BuySkillUI && dm->bChinaShopUIopen1) {
        // Clearing the flag before opening the shop keeps the next close of BuySkillUI from taking
        // this branch again.
        dm->bChinaShopUIopen1 = false;
        dm->bopenBuySkillUI1 = true;
        open(T::ChinaShopUI);
        co_return;
    }
    if (id == T::PlayUI && dm->bopenBuySkillUI) {
        dm->bopenBuySkillUI = false;
        openPanel(UIPanelType::BuySkillUI);
        co_return;
    }
    if (id == T::BuySkillUI && dm->bOpenplay1) {
        dm->bOpenplay1 = false;
        open(T::PlayUI);
        co_return;
    }
    if (id == T::NewTaskUI && dm->bNewTaskOpenPlay) {
        // Selects the level after the stored one: 12 gives 13, and with nothing stored the default
        // 0 gives level 1.
        lm->iNowSelectLevelIndex =
            TestScript::Instance()->GetInt(DataManager::SDBNO + "DB_iNowPassLevelID", 0) + 1;
        open(T::PlayUI);
        co_return;
    }
    if (id == T::NewTask1UI) UiHooks::Call(UiHooks::RefreshTaskBadge);
    if (id == T::MapRewardUI && dm->bLevel3OpenPlay) {
        open(T::PlayUI);
        co_return;
    }
    if (id == T::SignRewardUI) {
        auto* store = TestScript::Instance();
        // The sale panel comes before the sign-in panel. Its flag is cleared here, so a later
        // close of this window can reach the sign-in check.
        if (dm->bSigninUICloseOpen && !flags.bCloseLBForEnIos) {
            dm->bSigninUICloseOpen = false;
            openPanel(UIPanelType::SaleAdUI);
            co_return;
        }
        // The second key ends with the current GetNowTime_Day text, so a mark stored under one
        // value stops blocking once that text changes.
        if (store->GetInt(DataManager::SDBNO + "DB_Sign7State", 0) == 0 && !flags.bEnios &&
            Util::CheckOnline() &&
            store->GetInt(DataManager::SDBNO + "DB_SignOK7" + Util::GetNowTime_Day(), 0) == 0 &&
            !flags.bHideSign7Task) {
            Services::Get().Event("clickbtn:AutoShowSign7");
            openPanel(UIPanelType::SignReward7UI);
            co_return;
        }
    }
    // This flag spans two closes. Closing PlayUI leaves it set and shows the sale panel; closing
    // SaleAdUI then clears it and brings PlayUI back. Clearing it in the first step would lose the
    // way back. The Pay2 detour to the shop also leaves it set.
    if (dm->bCloseSaleOpenPlayUI) {
        if (id == T::PlayUI && !flags.bCloseLBForEnIos) {
            openPanel(UIPanelType::SaleAdUI);
            co_return;
        }
        if (id == T::SaleAdUI) {
            if (DataManager::sale_adKey == "Pay2" && dm->bSaleAdPay2) {
                open(T::ChinaShopUI);
                co_return;
            }
            dm->bCloseSaleOpenPlayUI = false;
            open(T::PlayUI);
            co_return;
        }
    }
    // Not tied to a window id: whichever close gets this far first uses the flag up.
    if (dm->bClosePlayUIOpenSale && !flags.bCloseLBForEnIos) {
        dm->bClosePlayUIOpenSale = false;
        openPanel(UIPanelType::SaleAdUI);
        co_return;
    }
    if (bOpenOther) {
        // The lose screen waits a moment so the closing window is gone before it slides in.
        if (um->OtherOpenUI == T::LoseUI) co_await hx::WaitRealtime(0.1f);
        open(um->OtherOpenUI);
        co_return;
    }
    if (id == T::RateUsUI) {
        // Comes on top of the 0.5 s at the start, so WinUI opens about 1.5 s after the chain
        // began.
        co_await hx::WaitRealtime(1.0f);
        open(T::WinUI);
    }
    if (id == T::TipWinUI) UiHooks::Call(UiHooks::StartWinFall);
    if (id == T::ReadyGoUI) {
        // Set before the two hooks, so whatever they run already sees the game as started.
        PassLevel::bGameStart = true;
        UiHooks::Call(UiHooks::StartSkillBarAnimation);
        UiHooks::Call(UiHooks::StartLevelGuide);
    }
    if (id == T::FaceBookRankOpenUI || id == T::SkillTipUI) open(T::WinUI);
    if (id == T::BuyLivesUI && inGame) {
        co_await hx::WaitRealtime(0.1f);
        open(T::PlayUI);
    }
    if (id == T::QuitUI && inGame && lm->bRstart) {
        // The failure count goes up only under the China flag, while PlayUI reopens either way.
        if (flags.bChinaVersion) ++lm->iFailure;
        open(T::PlayUI);
    }
    if (id == T::RewardBtnUI && dm->NextOpenUI != T::None) {
        const T next = dm->NextOpenUI;
        open(next);
        dm->NextOpenUI = T::None;
    }
    // Clearing NextOpenUI as well drops a window that was still waiting there, so the code reward
    // is not followed by it.
    if (id == T::cdkeyUI && dm->bcdkeyReward) {
        dm->bcdkeyReward = false;
        open(T::cdKeyRewardUI);
        dm->NextOpenUI = T::None;
    }
    if (id == T::SaleAdUI && DataManager::sale_adKey == "SaleAdUILoginReward") open(T::PlayUI);
    if (flags.bChinaVersion) {
        if (id == T::SaleAdUI && DataManager::sale_adKey == "Bubble_LB4" && !dm->bBuyLB)
            openPanel(UIPanelType::BuyLivesChinaUI);
        if (id == T::SaleAdUI && DataManager::sale_adKey == "Bubble_LB2" &&
            UiHooks::Ask(UiHooks::GameScreenExists))
            open(T::TipFailUI);
        // The shop can be up as a window or as a panel on the stack, so both places are asked.
        const bool shopUp = um->IsOpen(T::ShopUI) || um->IsOpen(T::ChinaShopUI) ||
                            UI::Instance()->IsInStack(UIPanelType::ChinaShop);
        // Inside a level BuyLivesChinaUI has already returned above with a scene change, so this
        // applies outside the game scene. PlayUI is held back while a shop is still up.
        if (id == T::BuyLivesChinaUI && dm->OpenPlayForLive == T::PlayUI && !shopUp) open(T::PlayUI);
    }
}
