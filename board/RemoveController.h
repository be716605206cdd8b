#pragma once
// RemoveController: resolves a landed shot. It finds the same-colour group the shot completes, lets the
// shot's neighbours react, starts the pops, counts the combo, and — once the removal layer "-Remove" is
// empty — drops every bubble that no longer hangs from the top row and hands the turn back.
#include <vector>

#include "board/BubbleSpawner.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

class BubbleObj;

class RemoveController : public hx::Component {
  public:
    static inline RemoveController* Instance = nullptr;
    static inline bool bwhileturestart = false;

    bool isFallBubble = false;
    bool isFallBubbleCheck = false;
    float skillRemoveTime = 0;
    int shootIndex = 0;
    /// The flying elf's search loop has not been started yet; its first search is still due.
    bool bMoveNextBubble = true, binit = true;
    bool bBoss3Change = false;

    void Awake() override;
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void Update() override;

    void CheckRemove(BubbleObj* bubble, const std::string& mkey);
    /// The group of `s`: its cell first, then wave after wave of same-type neighbours; empty below 3.
    std::vector<BubbleObj*> findClearBubble(BubbleObj* s);
    void checkFall(bool fallBubble);
    void FallBubble(bool opendoor);
    std::vector<Cell> checkFallBubble();
    std::vector<Cell> checkFallBubbleGuadian(std::vector<Cell> list);
    hx::Routine FindSuo();
    /// The spiders' turn, after the camera has settled.
    void Playzhizhu();
    /// Fly levels: starts the elf's search loop (once).
    void MoveNextBubble();
    /// Every half second: a search step, then the flight when a path is waiting.
    hx::Routine IEMoveNextBubble();
    /// One search step: when the walls changed, the highest cell the elf can reach and the way there.
    void MoveNextBubbleSSS();
    /// The target of the elf: the highest free cell it can reach, preferring the middle columns;
    /// (-1, -1) when it can go nowhere.
    Cell FindOverPos(BubbleObj* b);
    /// Boss levels, every third shot: the boss regrows its board and shots stuck to it vanish.
    hx::Routine IEBossHuangChange3();

  private:
    /// Seconds a removal at height y waits for the camera (0 when it is in view).
    float CameraDelay(float y);
    float cameraTarget_ = -1000;
    bool cameraMove_ = false;
};
