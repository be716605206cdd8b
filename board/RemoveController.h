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
    bool bMoveNextBubble = false, binit = false;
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
    /// Flying-elf levels: the elf looks for its next cell (with the elf levels themselves).
    void MoveNextBubble() {}

  private:
    /// Seconds a removal at height y waits for the camera (0 when it is in view).
    float CameraDelay(float y);
    float cameraTarget_ = -1000;
    bool cameraMove_ = false;
};
