#pragma once
// MapMoveSpawner: the camera. It follows the lowest bubble down and up so that the bottom of the
// board stays in view, pans over the board at the start of a level, and waits for the special
// effects that reach far above the view.
#include <limits>

#include "engine/GameObject.h"
#include "engine/Routine.h"

class MapMoveSpawner : public hx::Component {
  public:
    static inline MapMoveSpawner* Instance = nullptr;

    bool isMoveEnd = true;
    float lineY = std::numeric_limits<float>::max();
    bool isQuick = false;
    float delayTime = 0;
    bool isHaveElf = false;
    int BubbleFlyObjrow = -1, BubbleFlyObjcol = -1;
    int lowrow = 0;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    void MoveLevelUp() { MoveMap(false); }
    void MoveMap(bool isFallBubble);
    /// Moves the view up to a removal at height posY, then follows the board again.
    void MoveCamera(float posY);
    /// A touch during the opening pan jumps to its end quickly.
    void quickMove();
    /// Seconds the camera takes to reach height y.
    float GetTime(float y) const;
    void MoveEnd();
    void MoveEnd2();
    void MoveCameraEnd();

  private:
    hx::GameObject* CameraObject() const;
    hx::Routine AfterMoveCamera();
};
