#pragma once
// ReadyBubble: the shooting part of the bubble in slot 1. It turns a lifted finger into a shot:
// validates the release, decides the landing cell at once by marching along the aimed ray with wall
// folds, flies the bubble 0.4 per fixed step, walks it back to contact and hands it to the board.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class BubbleObj;

class ReadyBubble : public hx::Component {
  public:
    /// The magic-sword shot may still strike the boss this flight.
    static inline bool bjljian = true;

    float m_speed = 1;
    bool move = false;
    bool stopBall = false;
    hx::Vec3 direction{};
    hx::Vec2 starpos{}, endpos{};
    hx::Vec3 nowPos{}, oldPos{};
    hx::Vec3 targetDirection{};
    hx::Vec3 moveto{-1, -1, 0};
    bool isQuick = false;
    bool isReady = true;
    hx::Ref<hx::GameObject> moveObj;
    bool isMoveEnd = false;
    bool canMove = false;
    int row = 0, col = 0;
    int _row = -1, _col = -1;
    int mrow = 0;
    hx::Vec3 oldmovepos{};
    hx::Vec2 oldmovepos2{};

    void OnEnable() override { m_speed = 20; }
    void Update() override;
    void FixedUpdate() override;

    /// The object whose 2D collider covers the screen point, or none.
    static hx::GameObject* TouchChecker(hx::Vec2 mouseposition);
    /// Where a shot from `from` along `dir` comes to rest; changes nothing. `prevFolded` is the folded
    /// point the march starts from (its first step measures the direction table from there).
    struct Landing {
        int row = 0, col = 0;
        int _row = -1, _col = -1;  ///< the bubble touched, or -1 for a landing in row 0
        hx::Vec2 endpos{}, lastFolded{}, beforeFolded{};
    };
    Landing DecideLanding(hx::Vec3 from, hx::Vec3 dir, bool sword, int deepestRow, hx::Vec2 prevFolded);
    /// Decides row, col, _row and _col for the current direction and starts the flight.
    void CheckCollisionRowAndCol();
    hx::Routine MovePos();
    bool checkCollision() const;
    bool disposeBubble();

    /// Aims from this bubble's screen position at a screen point.
    void Aim(hx::Vec2 screenPoint);
    /// The release rules: steep enough, game running, not in the top 5 % of the screen.
    static bool AcceptsAim(hx::Vec3 dir, hx::Vec2 screenPoint);

  private:
    BubbleObj* Self() const;
    void Release();
};
