#pragma once
// PassLevel: the referee of a level — its goal, the shot counter, the win and the loss. The board
// reports to it through the hooks below; for now it only keeps the goal count and the freed elves,
// the rest of the referee (flights to the goal icon, win sequence, character reactions) comes with it.
#include "engine/GameObject.h"

class BubbleObj;

class PassLevel : public hx::Component {
  public:
    static inline PassLevel* action = nullptr;
    static inline bool bGameStart = false;
    static inline bool bWin = false;

    int iMubiaoSum = 0;
    int iMubiaoType = 0;
    int iNowMubiaoTmpCount = 0;
    int iNowMubiaoCount = 0;
    int iKillBubbleCount = 0;
    /// Holder of the flying shot-count copies; the board's settle watch waits for it to be empty.
    hx::Ref<hx::GameObject> AddAndCutObj;

    void Awake() override;
    void OnDestroy() override {
        if (action == this) action = nullptr;
    }

    /// Goal count and kind from the loaded level.
    void InitMubiao();
    /// One bubble popped.
    void SaveKillBubble() { ++iKillBubbleCount; }
    /// An elf bubble popped and its elf is set free; the last one required wins the level at once.
    void CreateFlyBubbleObj(BubbleObj* obj, int attributes);
    /// Counts the level's goal tasks into the task counters.
    void SaveUserTask() {}

    // ---- hooks the referee fills in ----
    void playTianChong(BubbleObj* /*obj*/, int /*index*/) {}
    void AddBushu(BubbleObj* obj);
    void UseBushu(BubbleObj* obj);
    void Liuhan() {}
    void BubbleReady() {}
    void BubbleFire() {}
    void CancelFireBubble() {}
    void ChangeBubble() {}
    void GirlAni_lively1(bool /*b*/) {}
    void GirlAni_happy2(bool /*b*/) {}
    void GirlAni_fault(bool /*b*/) {}
};
