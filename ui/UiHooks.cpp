/*
 * Empties every hook, after which Call does nothing and Ask answers false.
 */
#include "ui/UiHooks.h"

// A hook added to the struct needs its own line here, or it survives the reset.
void UiHooks::Clear() {
    SettingPanelOpen = nullptr;
    ClearSettingPanelOpen = nullptr;
    RefreshSettingPanel = nullptr;
    RefreshMapInvite = nullptr;
    ForgetLevelDoubleClick = nullptr;
    CloseMapCornerMenus = nullptr;
    RefreshMapTexts = nullptr;
    RefreshSign7State = nullptr;
    RefreshTaskBadge = nullptr;
    StartWinFall = nullptr;
    StartSkillBarAnimation = nullptr;
    StartLevelGuide = nullptr;
    AdvanceLevelGuide = nullptr;
    GameScreenExists = nullptr;
    GrantBossReward = nullptr;
    FlowerGuideStep6 = nullptr;
    AddFlowerHealth = nullptr;
}
