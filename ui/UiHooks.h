#pragma once
// The calls the window framework makes into screens other rooms build (the map, the HUD, the board,
// the settings panel, the flower garden). Each hook is empty until the screen that answers it sets
// it when it starts (and clears it when it goes); an empty hook is skipped, as a call to a screen
// that is not up would be.
#include <functional>

struct UiHooks {
    // ---- settings panel ----
    /// SettingPanelUI.bSettingPanelUIOpen: no managed window opens over the settings panel.
    static inline std::function<bool()> SettingPanelOpen;
    static inline std::function<void()> ClearSettingPanelOpen;
    /// Re-runs the texts and buttons of the settings panel (set1Panel).
    static inline std::function<void()> RefreshSettingPanel;

    // ---- map ----
    static inline std::function<void()> RefreshMapInvite;        ///< the invitation marker
    static inline std::function<void()> ForgetLevelDoubleClick;  ///< the level buttons' pending double tap
    static inline std::function<void()> CloseMapCornerMenus;     ///< left-down and right-down menus
    static inline std::function<void()> RefreshMapTexts;         ///< map screen and level buttons
    static inline std::function<void()> RefreshSign7State;       ///< seven-day sign-in of the open menu
    static inline std::function<void()> RefreshTaskBadge;        ///< task badge of the map menu

    // ---- level ----
    static inline std::function<void()> StartWinFall;            ///< remaining bubbles fall after the win tip
    static inline std::function<void()> StartSkillBarAnimation;  ///< HUD, when the ready banner goes
    static inline std::function<void()> StartLevelGuide;    ///< in-level guide, when the ready banner goes
    static inline std::function<void()> AdvanceLevelGuide;  ///< guide windows closed with bopenMaxGuide
    static inline std::function<bool()> GameScreenExists;   ///< GameUI.action is set
    static inline std::function<void()> GrantBossReward;    ///< boss win on the game screen

    // ---- flower garden ----
    static inline std::function<void()> FlowerGuideStep6;
    static inline std::function<void(int)> AddFlowerHealth;

    static void Call(const std::function<void()>& f) {
        if (f) f();
    }
    static bool Ask(const std::function<bool()>& f) { return f && f(); }
    /// Forgets every hook (a test reset, or the whole game going down).
    static void Clear();
};
