/*
 * Opens and closes the pop-up windows and tracks them by id in dicOpenUIs. An opening request is
 * pushed on stackOpenUIs, the single-window flag is set, and AsyncLoadData makes the windows and
 * enters them in the map. A closing window leaves the map when it reports the Closing state. The
 * oldUI slots remember windows to bring back, so closing one window can run straight into OpenUI
 * for another.
 */
#include "ui/UIManager.h"

#include "audio/SoundController.h"
#include "board/LevelManager.h"
#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "frame/CoroutineController.h"
#include "store/TestScript.h"
#include "ui/BaseUI.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UIPathDefines.h"
#include "ui/UiHooks.h"
#include "ui/UiTemplates.h"

namespace {
bool EmptySlot(EnumUIType t) {
    return t == EnumUIType::None || t == EnumUIType::TestOne;
}

void PlaySound(const char* name) {
    if (SoundController::action) SoundController::action->playNow(name, false, 300);
}

// The windows that may open while another managed window is up.
bool OpensOverOthers(EnumUIType id) {
    switch (id) {
        case EnumUIType::BuyDaojuUI:
        case EnumUIType::cdkeyUI:
        case EnumUIType::MapRewardUI:
        case EnumUIType::BuyGoldSaleUI:
        case EnumUIType::aboutChinaUI:
            return true;
        default:
            return false;
    }
}
}  // namespace

// The static oldUI slots and MemoryUI are not touched here; they carry over until ResetStatics.
void UIManager::Init() {
    dicOpenUIs.clear();
    stackOpenUIs.clear();
    UiTemplates::Register();
}

void UIManager::ResetStatics() {
    oldUI = {};
    MemoryUI = EnumUIType::None;
    UiHooks::Clear();
}

bool UIManager::IsOpen(EnumUIType id) const {
    auto it = dicOpenUIs.find(id);
    // An entry whose window object is gone has a null Ref and counts as closed, so the id can be
    // opened again.
    return it != dicOpenUIs.end() && it->second;
}

void UIManager::Push(EnumUIType id, std::vector<std::any> params) {
    stackOpenUIs.push_back(UIInfoData{id, UIPathDefines::GetUIScriptByType(id),
                                      UIPathDefines::GetPrefabPathByType(id), std::move(params)});
}

void UIManager::MarkOpenAndLoad() {
    DataManager::Instance()->bUiIsOpen = true;
    UiHooks::Call(UiHooks::RefreshMapInvite);
    // Nothing is pending when OpenUI was asked for a window that is already open; the flag and the
    // invite refresh above still apply.
    if (stackOpenUIs.empty()) return;
    UiHooks::Call(UiHooks::ForgetLevelDoubleClick);
    CoroutineController::Instance()->StartCoroutine(AsyncLoadData());
}

void UIManager::OpenUI(EnumUIType id, std::vector<std::any> params) {
    auto* dm = DataManager::Instance();
    auto* lm = LevelManager::Instance();
    if (id == EnumUIType::WinUI && lm->bBossHuang) {
        // A flower-boss win shows no win window; its reward is paid once, on the game screen.
        if (lm->bBossHuangReward) {
            // Cleared before paying, so another WinUI request for the same win finds nothing left
            // to pay.
            lm->bBossHuangReward = false;
            if (UiHooks::AddFlowerHealth) UiHooks::AddFlowerHealth(50);
            UiHooks::Call(UiHooks::GrantBossReward);
            auto* store = TestScript::Instance();
            const std::string key = DataManager::SDBNO + "HuangchongbossFirst";
            if (store->GetInt(key, 0) == 0) store->SetInt(key, 1);
        }
        return;
    }
    if (dm->bGrilMoveing) return;
    if (id == EnumUIType::WinUI && dm->bGooglePay && !dm->bRateUsUIOpen &&
        TestScript::Instance()->GetInt(DataManager::SDBNO + "DB_Google_Score", 0) == 0 && lm->iNowStar == 3 &&
        (lm->iNowSelectLevelIndex == 7 || lm->iNowSelectLevelIndex % 20 == 0)) {
        // Asked to rate the game after a three-star win on level 7 or every twentieth level. Once
        // asked in this play, the win window that follows the rating window opens as it is.
        if (!dm->bChinaIos) {
            // The rest of the call now opens RateUsUI instead, with the parameters that were
            // passed for WinUI.
            id = EnumUIType::RateUsUI;
            dm->bRateUsUIOpen = true;
        }
    }
    if (BaseUIAnimation::action) BaseUIAnimation::action->bbtnDown = false;
    if (id != EnumUIType::GuideMaxUI && id != EnumUIType::GuideMinUI && id != EnumUIType::ChinaShopUI)
        PlaySound(id == EnumUIType::PlayUI ? "ui_popup_start_level_appear" : "ui_info_swoop");
    // Windows on the short list skip both checks, the settings panel and the single-window flag.
    if (!OpensOverOthers(id)) {
        if (UiHooks::Ask(UiHooks::SettingPanelOpen)) return;
        if (dm->bUiIsOpen) return;
    }
    if (!IsOpen(id)) Push(id, std::move(params));
    MarkOpenAndLoad();
}

void UIManager::OpenUI(const std::vector<EnumUIType>& ids) {
    OpenUI(false, ids, {});
}

void UIManager::OpenUI(bool _isCloseOthers, const std::vector<EnumUIType>& _uiTypes,
                       std::vector<std::any> _uiParams) {
    if (_isCloseOthers) CloseUIAll();
    for (size_t i = 0; i < _uiTypes.size(); ++i) {
        const EnumUIType id = _uiTypes[i];
        if (i == 1) {
            // The second window of a list opens again when the first one closes.
            for (int s = 0; s < 5; ++s)
                if (EmptySlot(oldUI[s])) {
                    // Takes the lowest free slot of the five; when all are taken, the window opens
                    // but is not remembered.
                    oldUI[s] = id;
                    break;
                }
        }
        // Each window gets its own copy of the parameters. AsyncLoadData pops from the back, so
        // for a list of two the second window is made first.
        if (!IsOpen(id)) Push(id, _uiParams);
    }
    if (!stackOpenUIs.empty()) MarkOpenAndLoad();
}

void UIManager::OpenUICloseOthers(const std::vector<EnumUIType>& ids) {
    OpenUI(true, ids, {});
}

void UIManager::OpenUICloseOthers(EnumUIType id, std::vector<std::any> params) {
    OpenUI(true, {id}, std::move(params));
}

hx::Routine UIManager::AsyncLoadData() {
    while (!stackOpenUIs.empty()) {
        // Moved out and popped before the window is made, so a request pushed meanwhile cannot
        // disturb this one and is picked up by the same loop.
        UIInfoData info = std::move(stackOpenUIs.back());
        stackOpenUIs.pop_back();
        if (!hx::Resources::HasPrefab(info.Path)) {
            // A window this build has no template for is skipped; the single-window flag stays set
            // until the next close by id.
            if (reportedMissing_.insert(info.Path).second)
                hx::Log::Error("UIManager: no window template \"" + info.Path + "\" for " +
                               EnumUITypeName(info.UIType));
            continue;
        }
        hx::GameObject* go = hx::Resources::InstantiatePrefab(info.Path);
        if (!go) continue;
        // The parameters are handed over before the window enters the map, so it is not yet listed
        // under its id during this call.
        if (auto* ui = go->GetComponent<BaseUI>()) ui->SetUIWhenOpening(info.UIParams);
        dicOpenUIs[info.UIType] = go;
    }
    co_await hx::NextFrame();
}

void UIManager::CloseUI(EnumUIType id, bool bDouble) {
    // Happens whether or not the window is open, and before the close itself: closing may reopen a
    // remembered window, and OpenUI turns most windows away while the flag is set.
    if (id != EnumUIType::GuideMinUI && !bDouble) {
        DataManager::Instance()->bUiIsOpen = false;
        UiHooks::Call(UiHooks::RefreshMapInvite);
    }
    if (IsOpen(id)) CloseUI(id, dicOpenUIs[id].get());
}

void UIManager::CloseUI(EnumUIType id, hx::GameObject* _uiObj) {
    CloseUIObject(id, _uiObj, true);
}

void UIManager::CloseUIObject(EnumUIType id, hx::GameObject* obj, bool reopenRemembered) {
    if (obj) {
        auto* ui = obj->GetComponent<BaseUI>();
        if (ui && ui->State() == EnumObjectState::Closing) {
            // Already on its way out: no state change is left to report, so forget it here.
            hx::Destroy(obj);
            dicOpenUIs.erase(id);
        } else if (ui) {
            // The handler has to unsubscribe itself, but its id is known only once
            // SubscribeStateChanged returns. The lambda therefore shares this int, which is filled
            // in afterwards.
            auto handler = std::make_shared<int>(0);
            *handler = ui->SubscribeStateChanged(
                [this, id, handler](BaseUI* sender, EnumObjectState s, EnumObjectState) {
                    if (s != EnumObjectState::Closing) return;
                    auto it = dicOpenUIs.find(id);
                    // The entry goes only if it is dead or still points to this window; a newer
                    // window under the same id keeps its place.
                    if (it != dicOpenUIs.end() && (!it->second || it->second.get() == sender->gameObject))
                        dicOpenUIs.erase(it);
                    sender->UnsubscribeStateChanged(*handler);
                });
            // Called after subscribing, so a state change made inside Release is not missed.
            ui->Release();
        } else {
            hx::Destroy(obj);
            dicOpenUIs.erase(id);
        }
    } else {
        dicOpenUIs.erase(id);
    }
    if (!reopenRemembered) return;
    // The highest filled slot is tried first, and one close reopens at most one window. With A in
    // slot 0 and B in slot 1, closing C frees slot 1 and asks for B, while A waits for a later
    // close.
    for (int s = 4; s >= 0; --s) {
        if (EmptySlot(oldUI[s])) continue;
        const EnumUIType remembered = oldUI[s];
        // Closing the remembered window itself, or LoadingbyOut, reopens nothing and leaves the
        // slot filled.
        if (id == EnumUIType::LoadingbyOut || id == remembered) return;
        oldUI[s] = EnumUIType::None;
        OpenUI(remembered, {});
        return;
    }
}

void UIManager::CloseUI(const std::vector<EnumUIType>& ids) {
    for (EnumUIType id : ids) CloseUI(id, false);
}

void UIManager::CloseUIAll() {
    // Everything goes at once, so no remembered window is brought back in the middle of it.
    auto open = dicOpenUIs;
    // Loops over the copy, because CloseUIObject erases from dicOpenUIs and could remove the entry
    // the loop stands on.
    for (auto& [id, obj] : open)
        if (id != EnumUIType::LoadingSceneUI) CloseUIObject(id, obj.get(), false);
    dicOpenUIs.clear();
}

hx::GameObject* UIManager::GetUIObject(EnumUIType id) {
    // Checked first because the lookup with [] below would add an empty entry for an unknown id.
    if (!IsOpen(id)) {
        hx::Log::Error(std::string("dicOpenUIs TryGetValue Failure! _uiType :") + EnumUITypeName(id));
        return nullptr;
    }
    return dicOpenUIs[id].get();
}

bool UIManager::PreloadUI(EnumUIType id) {
    return hx::Resources::HasPrefab(UIPathDefines::GetPrefabPathByType(id));
}

void UIManager::PreloadUI(const std::vector<EnumUIType>& ids) {
    for (EnumUIType id : ids) PreloadUI(id);
}
