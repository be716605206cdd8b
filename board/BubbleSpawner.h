#pragma once
// BubbleSpawner: the board. It builds the 150 × 11 hexagonal grid of cell anchors from the loaded
// level, places the bubbles, converts between cells and positions and answers neighbour questions for
// every other part of the board; it also runs the turn loop — the opening hand-off, the queue of ready
// bubbles, the colour choice, swaps, the landing bounce, the settle watch and the per-turn changes.
#include <array>
#include <string>
#include <vector>

#include "board/BUBBLEDATA.h"
#include "board/BubbleShow.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Physics2D.h"
#include "engine/Render.h"
#include "engine/Routine.h"

class BubbleObj;
class MuTong;

/// A cell (row, col).
struct Cell {
    int row = 0, col = 0;
    bool operator==(const Cell&) const = default;
};

/// Up to six neighbour cells, in the board's one neighbour order.
struct Around {
    std::array<Cell, 6> cells{};
    int count = 0;
    const Cell* begin() const { return cells.data(); }
    const Cell* end() const { return cells.data() + count; }
    int size() const { return count; }
    const Cell& operator[](int k) const { return cells[k]; }
};

class BubbleSpawner : public hx::Component {
  public:
    static inline BubbleSpawner* Instance = nullptr;
    static constexpr int rows = 150;
    static constexpr int cols = 11;
    static constexpr float offsetStep = 0.32f;
    static constexpr double kRowFactor = 0.86575985;
    static constexpr float kWall = 3.6f;
    /// false from the board's activation until the opening hand-off is done.
    static inline bool IsWait = false;
    /// A forced colour rotation 0..4 for the next board (the headless runner's --rotation), -1 = drawn.
    static inline int forcedRandomIndex = -1;

    // ---- geometry (no board needed) ----
    static hx::Vec2 GetPosByRowAndCol(int row, int col);
    static bool IsValidPos(int row, int col);
    static Around GetAround(int row, int col);
    /// Folds a point of a straight ray back between the walls at ±(3.6 − offsetStep).
    static hx::Vec3 MoveToPos(hx::Vec3 p);

    // ---- board ----
    std::vector<hx::Ref<BubbleObj>> BubbleArray;  ///< [row * cols + col]; the one truth of occupancy
    std::vector<hx::Ref<hx::GameObject>> squares;
    std::vector<hx::Ref<hx::GameObject>> BubbleFlyArray;
    hx::Ref<BubbleObj> BubbleFlyObj;
    int randomindex = 0;
    hx::Ref<hx::GameObject> BallParent, TopBallFlyParent, BoxParent, FallParent, RemoveParent,
        ReadyBubbleParent, LineParent;
    hx::Ref<hx::GameObject> FxParent;  ///< one-shot effects (never under "-Remove": it gates the turn)
    hx::Ref<hx::GameObject> Bossobj;
    hx::PhysicsMaterial2D fallPhysicsMaterial2D{0.2f, 0.45f};
    /// The bubble pictures, entry img - 1 for a kind's "img".
    std::vector<hx::SpriteRef> BubbleSprite;

    BubbleObj* At(int row, int col) const;
    void SetAt(int row, int col, BubbleObj* b);
    hx::GameObject* GetSquare(int row, int col) const;
    /// World position of the anchor of (row, col).
    hx::Vec2 AnchorPos(int row, int col) const;
    void SpawnerInitData(BUBBLEDATA record);
    /// Fly levels: a board bubble gets the collider that meets the deadline.
    void ArmDeadline(BubbleObj* b);
    void SpawnerInitDataFly(BUBBLEDATA record);
    /// A fresh bubble object with its picture child at a world position; a ready bubble also gets its
    /// shooting part (switched off until it reaches slot 1). Board bubbles carry none: thousands of
    /// idle parts would cost every frame.
    BubbleObj* CreateBubbleObject(hx::GameObject* parent, hx::Vec3 worldPos, bool shooter = false);

    // ---- turn loop ----
    int iReadyNum = 2;
    hx::Ref<BubbleObj> ready_1, ready_2, ready_3;
    float movetime = 0.2f;
    std::string readykey;
    int readyindex = 0;
    std::vector<BubbleShow> gameBubbleShow;
    std::vector<std::string> gameBubbleShow1;
    bool initEnd = false, initMoveLevelUp = false, initReady = false;
    bool isReadyMove = false, isCheckMove = false;
    bool gameMove = true;
    bool useyanchangxian = false;
    int skillBingCount = 0;
    std::array<hx::Ref<BubbleObj>, 3> skillBingsquares;
    hx::Ref<hx::GameObject> moveObj, Par_emitter_light;
    hx::Ref<hx::GameObject> ready1, ready2, ready3;
    hx::Ref<hx::GameObject> slot3Stand;  ///< the third slot's stand, shown in three-slot mode
    int Combo = 0, NoKill = 0;

    hx::Routine GameInitEnd();
    void MoveEnd();
    void initReadyBubble(bool isusekey, bool bcut);
    void createReadyBubble();
    void Ready2BubbleRotateEnd();
    void Ready3BubbleRotateEnd();
    std::string GetKey(int index) const;
    std::string GetBubbleRandomKey1();
    std::string GetBubbleRandomKey() { return GetBubbleRandomKey1(); }
    std::string GetBubbleRandomKeyStep2(const std::string& key);
    void GetBubbleShow();
    void GetBubbleShow1();
    void ChangeBubble();
    void ChangeRandom(bool opendoor);
    void SetBubbleCheck();
    hx::Routine checkMove();
    hx::RoutineId checkMoveRoutine;
    hx::Routine HitAnim(hx::Ref<BubbleObj> obj, BUBBLEDATA data, hx::Vec3 endpos, std::string key);
    void PlayHitAnim(BubbleObj* obj1, BubbleObj* obj2, float elasticity, float time1, float time2);
    void GetAnimList(std::vector<Cell>& vecPos, const std::vector<Cell>& _list, int row, int col);
    BubbleObj* createReadyBall(hx::Vec3 point);
    /// Deals the next bubble of an ice sequence.
    void createReadyBubbleBing(BubbleObj* obj);

    // ---- boosters ----
    /// Each waits for the first deal, then acts once: the long aiming guide, the third slot, and the
    /// in-level boosters that turn the slot-1 bubble into "BB", "JZ" or "JL".
    void useSkill1();
    void useSkill2();
    void useSkill3();
    void useSkill1_in();
    void useSkill3_in();
    /// A ready bubble is in slot 1 and not flying.
    bool isCanUseSkill() const;
    /// No ready bubble carries a power.
    bool isCanUseDownSkill() const;
    /// The slot-1 bubble can take the power of bucket `index`.
    bool isCanUseGanSkill(int index) const;
    /// Gives the slot-1 bubble the power of bucket `ID` ("M", "L", "O", "N" for 1, 2, 4, 5).
    void ChangeToSkill(int ID, hx::GameObject* obj);
    /// The bucket the player asked to charge (the purchase panel charges it).
    hx::Ref<MuTong> buyskillGang;

    // ---- the end of a won level ----
    int iOverShootBubbleCount = 0;
    bool bmoveaniState = true;
    bool biiOverShootBubbleCountIndexstate = true;
    static inline int iiOverShootBubbleCountIndex = -5;
    /// Bubbles launched by the end bonus so far (the runner reports them).
    int iBonusLaunched = 0;
    /// Clears the board and fires the remaining shots; runs on the scene-surviving runner, once.
    void WinFallBubble();
    hx::Routine IEWinFallBubble();
    hx::Routine GameOverShootBubble();
    void moveani();
    /// Control point of the arc from Start to End: off the middle by the half-chord turned and
    /// divided by r, to the right of the way (or the left with _bOrientation).
    static hx::Vec3 GetCenterPost(hx::Vec3 Start, hx::Vec3 End, float r, bool _bOrientation);

    // ---- life ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override { IsWait = false; }
    void OnDisable() override { IsWait = true; }
    void OnDestroy() override;
    /// The level failed to load; the board stays empty.
    bool loadFailed = false;

  private:
    void createBubble();
    void ApplyNotchOffsets();
    hx::Vec3 SlotPos(int k) const;
    void DealSlot(hx::Ref<BubbleObj>& slot, hx::GameObject* marker, const std::string& key, float scale,
                  bool shooter, bool tweenScale);
    hx::Routine WhenDealt(int booster);
    /// Launches a bonus bubble with the next index of the sweep.
    void LaunchBonus(BubbleObj* b, bool sweep);
    int shotSerial_ = 0;
    bool winFallStarted_ = false;
};
