/*
 * Builds a staggered bubble board from level data, runs the opening sequence, and keeps the two or
 * three bubbles waiting to be shot. Start loads the level, makes one anchor object per grid slot,
 * then has createBubble fill the cells; Update waits for the camera move to finish before dealing
 * the first ready bubbles. Colours pass through one shared shift, randomindex, so the board, the
 * spawn table and the forced ready colours agree. After that, ready slots are promoted, refilled
 * or swapped, with new colours drawn from what the board still holds. isReadyMove marks a slide
 * between slots in progress.
 */
#include "board/BubbleSpawner.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "board/BoardHud.h"
#include "board/BoardSound.h"
#include "board/BoardUi.h"
#include "board/BubbleKind.h"
#include "board/BubbleObj.h"
#include "board/LevelManager.h"
#include "board/MapMoveSpawner.h"
#include "board/MuTong.h"
#include "board/PassLevel.h"
#include "board/ReadyBubble.h"
#include "board/RemoveController.h"
#include "data/DataManager.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "frame/InitGame.h"
#include "hud/FlyBg.h"
#include "hud/SkillView.h"
#include "store/PayManager.h"
#include "ui/UiHooks.h"

namespace {
// Sprites are numbered from 1 on disk, so this is also the number of the last picture that Start
// loads.
constexpr int kPictureCount = 69;

// Row-major index with no range check of its own; callers must test row and col first. Odd rows
// still take up cols slots, although their last one lies outside IsValidPos.
int Idx(int row, int col) {
    return row * BubbleSpawner::cols + col;
}

// Colours count from 1, hence the -1. The clamp keeps the array access in range: 0 gives "A" and 9
// gives "E".
const std::string& KeyOf(int colour) {
    static const std::string keys[] = {"A", "B", "C", "D", "E"};
    return keys[std::clamp(colour, 1, 5) - 1];
}

// Rotating a colour number by the board's rotation: 1..5 stays in 1..5.
int Rotate(int type, int by) {
    // One subtraction is enough because the shift is at most 4: colour 5 shifted by 4 gives 9,
    // which becomes 4.
    int c = type + by;
    if (c > 5) c -= 5;
    return c;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Geometry

hx::Vec2 BubbleSpawner::GetPosByRowAndCol(int row, int col) {
    // Odd rows sit half a cell (0.32) to the right. Row 0, col 0 gives x = -3.2 and y = 6.08; row
    // 1, col 0 gives x = -2.88. Rows are closer together than columns by kRowFactor. The result is
    // relative to the layer, so AnchorPos must add the layer's position.
    const double x = (32.0 * (row % 2) + 64.0 * col - 320.0) / 100.0;
    const double y = (608.0 - 64.0 * row * kRowFactor) / 100.0;
    return {static_cast<float>(x), static_cast<float>(y)};
}

// An odd row holds one bubble fewer, because its half-cell shift would push the last one past the
// right edge.
bool BubbleSpawner::IsValidPos(int row, int col) {
    return row >= 0 && col >= 0 && row < rows && col < cols - (row % 2);
}

// Returns up to six touching cells, occupied or not; cells off the board are dropped, and an
// invalid centre gives count 0.
Around BubbleSpawner::GetAround(int row, int col) {
    Around a;
    if (!IsValidPos(row, col)) return a;
    // The stagger decides which diagonal column touches. Cell (2, 3) in an even row touches
    // columns 2 and 3 of rows 1 and 3, while cell (1, 3) in an odd row touches columns 3 and 4 of
    // rows 0 and 2.
    const int c2 = (row % 2 == 1) ? col + 1 : col - 1;
    const Cell candidates[6] = {{row, col - 1}, {row, col + 1}, {row - 1, col},
                                {row + 1, col}, {row - 1, c2},  {row + 1, c2}};
    for (const Cell& c : candidates)
        if (IsValidPos(c.row, c.col)) a.cells[a.count++] = c;
    return a;
}

// Folds a straight path's x back between the side walls, as if the shot had bounced, and leaves y
// and z alone. The caller can therefore extend a shot in a straight line and convert each point
// separately.
hx::Vec3 BubbleSpawner::MoveToPos(hx::Vec3 p) {
    const float wf = kWall - offsetStep;
    const double W = wf;
    const double x = p.x;
    if (x >= -W && x <= W) return p;
    double nx;
    if (x > W) {
        // Each band 2W wide is one more reflection, so mirrored and shifted bands alternate. With
        // W = 3, x = 4 is one bounce and gives 6 - 4 = 2; x = 10 is two bounces and gives 10 - 12
        // = -2.
        if (x < 3 * W)
            nx = 2 * W - x;
        else if (x > 3 * W && x < 5 * W)
            nx = x - 4 * W;
        else if (x > 5 * W && x < 7 * W)
            nx = 6 * W - x;
        else if (x > 7 * W && x < 9 * W)
            nx = x - 8 * W;
        else if (x > 9 * W)
            nx = std::nan("");
        else
            return {0, 0, 0};
    } else {
        // Mirror image of the right side: with W = 3, x = -4 gives -6 + 4 = -2. NaN serves as the
        // marker for "past the listed bands" and is resolved below.
        if (x > -3 * W)
            nx = -2 * W - x;
        else if (x > -5 * W && x < -3 * W)
            nx = x + 4 * W;
        else if (x > -7 * W && x < -5 * W)
            nx = -6 * W - x;
        else if (x > -9 * W && x < -7 * W)
            nx = x + 8 * W;
        else if (x < -9 * W)
            nx = std::nan("");
        else
            return {0, 0, 0};
    }
    if (std::isnan(nx)) {
        // Beyond four reflections the same zig-zag goes on (a shallow shot over a cleared board gets
        // that far); jumping to the origin there would teleport the shot.
        const double period = 4 * W;
        // A full zig-zag is 4W long: the first 2W run left to right, the rest runs back. For x =
        // 10W, m is 11W mod 4W = 3W, so nx = 0. fmod keeps the sign of its first operand, so a
        // negative remainder is moved up by one period.
        double m = std::fmod(x + W, period);
        if (m < 0) m += period;
        nx = m <= 2 * W ? m - W : 3 * W - m;
    }
    return {static_cast<float>(nx), p.y, p.z};
}

// ---------------------------------------------------------------------------------------------
// Board

BubbleObj* BubbleSpawner::At(int row, int col) const {
    // The emptiness test covers calls made before Start has sized the array, or after a failed
    // level load.
    if (!IsValidPos(row, col) || BubbleArray.empty()) return nullptr;
    return BubbleArray[Idx(row, col)].get();
}

// Silently ignores cells outside the full rows by cols rectangle. Note that At is stricter, as it
// also applies the shorter odd rows.
void BubbleSpawner::SetAt(int row, int col, BubbleObj* b) {
    if (row < 0 || col < 0 || row >= rows || col >= cols || BubbleArray.empty()) return;
    BubbleArray[Idx(row, col)] = b;
}

// An out-of-range cell is logged as an error, while a board that has no anchors yet just gives
// null, so callers must handle null in both cases.
hx::GameObject* BubbleSpawner::GetSquare(int row, int col) const {
    if (row < 0 || col < 0 || row >= rows || col >= cols) {
        hx::Log::Error("BubbleSpawner::GetSquare: no cell (" + std::to_string(row) + ", " +
                       std::to_string(col) + ")");
        return nullptr;
    }
    return squares.empty() ? nullptr : squares[Idx(row, col)].get();
}

// World position of a cell, computed from the box layer's current position so that the shift made
// by ApplyNotchOffsets is included. Without a box layer the origin counts as zero.
hx::Vec2 BubbleSpawner::AnchorPos(int row, int col) const {
    hx::Vec2 origin{};
    if (auto* box = BoxParent.get()) origin = box->transform.position().xy();
    return origin + GetPosByRowAndCol(row, col);
}

// Makes the bare object: a root carrying BubbleObj and a child "img" with the picture, sized to
// the 0.64 column spacing. The look and key come later, so the caller must follow up with InitData
// or InitDataFly. For a shooter, ReadyBubble is added switched off, and the caller turns it on
// once the bubble reaches slot 1.
BubbleObj* BubbleSpawner::CreateBubbleObject(hx::GameObject* parent, hx::Vec3 worldPos, bool shooter) {
    auto* go = hx::Instantiate("Bubble", parent);
    go->transform.SetPosition(worldPos);
    auto* pic = hx::Instantiate("img", go);
    auto* sr = pic->AddComponent<hx::SpriteRenderer>();
    sr->size = {0.64f, 0.64f};
    auto* b = go->AddComponent<BubbleObj>();
    b->img = pic;
    if (shooter) go->AddComponent<ReadyBubble>()->SetEnabled(false);
    return b;
}

// Places one level record on the board. Its key is settled first, by random draw or colour shift,
// because InitData receives the finished record.
void BubbleSpawner::SpawnerInitData(BUBBLEDATA record) {
    auto* box = GetSquare(record.row, record.col);
    if (!box) return;
    BubbleObj* b = CreateBubbleObject(BallParent.get(), box->transform.position());
    SetAt(record.row, record.col, b);
    auto* lm = LevelManager::Instance();
    // "@" asks for a random colour. The drawn key is not shifted here, since createBubble has
    // already shifted the table it comes from.
    if (record.key == "@") {
        const int n = static_cast<int>(lm->gemSpawnChance.size());
        if (n > 0) record.key = lm->gemSpawnChance[hx::Random::Range(0, n - 1)].key;
    } else {
        const BubbleKind& k = BubbleKinds::Get(record.key);
        if (k.type >= 1 && k.type <= 5) {
            // The shifted colour picks the letter and the picture number picks the family, so a
            // variant stays the same variant. With randomindex 3, a type 4 kind whose picture is
            // in 21..25 becomes colour 7 - 5 = 2, key "BJ".
            const int c = Rotate(k.type, randomindex);
            const int g = k.img;
            static const char* plain[] = {"A", "B", "C", "D", "E"};
            static const char* one[] = {"A1", "B1", "C1", "D1", "E1"};
            static const char* jSuffix[] = {"AJ", "BJ", "CJ", "DJ", "EJ"};
            static const char* aPrefix[] = {"AA", "AB", "AC", "AD", "AE"};
            static const char* jPrefix[] = {"JA", "JB", "JC", "JD", "JE"};
            const char** family = nullptr;
            if (g <= 5)
                family = plain;
            else if (g >= 6 && g <= 10)
                family = one;
            else if (g >= 21 && g <= 25)
                family = jSuffix;
            else if (g >= 30 && g <= 34)
                family = aPrefix;
            else if (g >= 35 && g <= 39)
                family = jPrefix;
            // Pictures outside the listed ranges have no family, and those records keep the key
            // from the level data.
            if (family && c >= 1 && c <= 5) record.key = family[c - 1];
        }
    }
    b->InitData(record, false, lm->bBossHuang);
    ArmDeadline(b);
}

// Gives the bubble a trigger collider on the board layer, on fly levels only. The radius of 0.3 is
// just under half a cell (0.32), so neighbours at rest do not overlap. An existing collider is
// reused rather than doubled.
void BubbleSpawner::ArmDeadline(BubbleObj* b) {
    if (!b || !LevelManager::Instance()->bflylevel) return;
    b->gameObject->layer = FlyBg::kLayerBoard;
    auto* col = b->GetComponent<hx::CircleCollider2D>();
    if (!col) col = b->AddComponent<hx::CircleCollider2D>();
    col->isTrigger = true;
    col->radius = 0.3f;
}

// The bubble goes on the separate fly layer and is not stored in BubbleArray, so At does not find
// it. The record's own key is replaced by "QM", and BubbleFlyObj keeps only the last one created.
void BubbleSpawner::SpawnerInitDataFly(BUBBLEDATA record) {
    auto* box = GetSquare(record.row, record.col);
    if (!box) return;
    BubbleObj* b = CreateBubbleObject(TopBallFlyParent.get(), box->transform.position());
    BubbleFlyObj = b;
    record.key = "QM";
    b->InitDataFly(record);
}

void BubbleSpawner::createBubble() {
    auto* lm = LevelManager::Instance();
    // One shift for the whole level, so the same layout appears in different colours. A
    // forcedRandomIndex of 0..4 overrides the draw.
    randomindex = hx::Random::Range(0, 4);
    if (forcedRandomIndex >= 0 && forcedRandomIndex <= 4) randomindex = forcedRandomIndex;
    // Must come before the records are spawned, because "@" records draw from this table. It is
    // rewritten in place, so a second pass over the same table would apply the shift twice.
    for (auto& entry : lm->gemSpawnChance) {
        const int t = BubbleKinds::Get(entry.key).type;
        if (t < 6) {
            const int c = Rotate(t, randomindex);
            if (c >= 1 && c <= 5) entry.key = KeyOf(c);
        }
    }
    // The order matters: LTsub and LTDown add to bubbles that LTbubble has just placed, and
    // entries whose cell is empty are skipped.
    for (const auto& r : lm->LTbubble) SpawnerInitData(r);
    for (const auto& r : lm->LTsub)
        if (BubbleObj* b = At(r.row, r.col)) b->InitTop(r);
    for (const auto& r : lm->Lqmsub) SpawnerInitDataFly(r);
    for (const auto& r : lm->LTDown)
        if (BubbleObj* b = At(r.row, r.col)) b->InitDown(r);
}

void BubbleSpawner::ApplyNotchOffsets() {
    if (!DataManager::Instance()->bLiuhai) return;
    if (auto* l = LineParent.get()) l->transform.localPosition = {0, 5.77f, 0};
    // All the layers move by the same amount, so bubbles and anchors stay lined up. Positions are
    // set, not added, so a repeated call does not shift them further.
    for (auto* layer :
         {BallParent.get(), BoxParent.get(), FallParent.get(), RemoveParent.get(), TopBallFlyParent.get()})
        if (layer) layer->transform.localPosition = {0, -0.65f, 0};
}

void BubbleSpawner::Awake() {
    Instance = this;
    IsWait = false;
    BubbleKinds::Reset();
}

void BubbleSpawner::Start() {
    Combo = NoKill = 0;
    initEnd = initReady = isReadyMove = isCheckMove = false;
    initMoveLevelUp = false;
    gameMove = true;
    Instance = this;
    auto* lm = LevelManager::Instance();
    useyanchangxian = lm->iNowSelectLevelIndex < 13 || InitGame::bVip7;
    iReadyNum = 2;
    gameBubbleShow.clear();

    // On failure the grid stays empty and loadFailed makes Update return at once, so the opening
    // sequence does not run.
    if (!lm->LoadLevelData(-1)) {
        loadFailed = true;
        BoardUi::BackToMapWithMessage("ErrorUILevel");
        return;
    }
    BoardHud::LoadBubbleCount(true);
    lm->CutLove();

    auto find = [](const char* name) { return hx::Ref<hx::GameObject>(hx::GameObject::FindAny(name)); };
    // Layers that are already assigned are kept; only the missing ones are looked up by name.
    if (!BallParent) BallParent = find("-Ball");
    if (!TopBallFlyParent) TopBallFlyParent = find("-BallFly");
    if (!BoxParent) BoxParent = find("-Box");
    if (!FallParent) FallParent = find("-Fall");
    if (!RemoveParent) RemoveParent = find("-Remove");
    if (!ReadyBubbleParent) ReadyBubbleParent = find("-ReadyBubble");
    // The arrays must have their full size before createBubble, as SetAt and GetSquare do nothing
    // useful on empty ones.
    BubbleArray.assign(rows * cols, {});
    BubbleFlyArray.assign(rows * cols, {});
    squares.assign(rows * cols, {});
    skillBingCount = 0;
    for (auto& s : skillBingsquares) s.Reset();

    BubbleSprite.assign(kPictureCount, nullptr);
    // Index and file number differ by one: BubbleSprite[0] is bubble_1.
    for (int k = 0; k < kPictureCount; ++k)
        BubbleSprite[k] = hx::Resources::LoadSprite("Img/Bubble/bubble_" + std::to_string(k + 1));

    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            // Anchors fill the whole rectangle, including the spare slot of odd rows. They use
            // local positions and so follow the box layer when it is shifted.
            auto* anchor = hx::Instantiate("Box", BoxParent.get());
            const hx::Vec2 p = GetPosByRowAndCol(row, col);
            anchor->transform.localPosition = {p.x, p.y, 0};
            squares[Idx(row, col)] = anchor;
            BubbleFlyArray[Idx(row, col)] = anchor;
        }
    createBubble();
    StartCoroutine(GameInitEnd());
    ApplyNotchOffsets();
    BoardHud::RefreshInfo();
    // Screens of other rooms reach the board through these while it is up.
    UiHooks::StartWinFall = [] {
        // Instance is read when the hook is called, not captured, so the hook does nothing if no
        // board is up at that moment.
        if (Instance) Instance->WinFallBubble();
    };
    PayManager::fillChargeBarrel = [] {
        if (Instance)
            if (MuTong* mt = Instance->buyskillGang.get()) mt->AddSkill();
    };
    PayManager::redrawSkillButton = [](int t) { SkillView::Refresh(t); };
}

void BubbleSpawner::OnDestroy() {
    // If another board has already taken over Instance, the hooks belong to it and must be left in
    // place.
    if (Instance == this) {
        Instance = nullptr;
        UiHooks::StartWinFall = nullptr;
        PayManager::fillChargeBarrel = nullptr;
        PayManager::redrawSkillButton = nullptr;
    }
    IsWait = true;
}

hx::Routine BubbleSpawner::GameInitEnd() {
    // Holding initEnd back until the next frame keeps Update from starting the camera move in the
    // frame that built the board.
    co_await hx::NextFrame();
    initEnd = true;
}

// Runs the opening as a chain of one-time steps: initEnd, then the camera move, then the first
// deal once the camera reports isMoveEnd. Each flag is set before its step starts, so later frames
// do not repeat it.
void BubbleSpawner::Update() {
    if (loadFailed) return;
    if (auto* stand = slot3Stand.get())
        if (stand->activeSelf() != (iReadyNum == 3)) stand->SetActive(iReadyNum == 3);
    auto* cam = MapMoveSpawner::Instance;
    if (initEnd && !initMoveLevelUp && cam) {
        initMoveLevelUp = true;
        cam->MoveLevelUp();
    }
    // Holding the button hurries the opening camera move.
    if (hx::Input::GetMouseButton()) {
        if (!initEnd) return;
        if (initMoveLevelUp && cam && !cam->isMoveEnd) cam->quickMove();
    }
    if (!initEnd || !initMoveLevelUp || initReady || !cam || !cam->isMoveEnd) return;

    initReady = true;
    BoardUi::OpenReadyGo();
    initReadyBubble(false, false);

    float y = -0.4f;
    if (auto* c = hx::Camera::main) {
        const float viewWidth = 2 * c->orthographicSize * hx::Input::kScreenWidth / hx::Input::kScreenHeight;
        // On a view narrower than 7.2 units, the offset also makes up for the camera's extra half
        // height. With orthographicSize 7, y = 6.4 - 7 - 0.4 = -1.0 instead of -0.4.
        if (viewWidth < 7.2f) y = (6.4f - c->orthographicSize) - 0.4f;
    }
    if (auto* m = moveObj.get())
        hx::Tweens::LocalMove(m, {0, y, 0}, 0.3f).OnComplete([this] { MoveEnd(); });
    else
        MoveEnd();

    auto* lm = LevelManager::Instance();
    if (lm->bflylevel && RemoveController::Instance && RemoveController::Instance->bMoveNextBubble) {
        RemoveController::bwhileturestart = true;
        BoardHud::ShowFlyBg();
        RemoveController::Instance->MoveNextBubble();
    }
    IsWait = true;
}

// Ends the opening by clearing gameMove, which Start had set. Runs when the slide completes, or
// directly if there is no object to slide.
void BubbleSpawner::MoveEnd() {
    gameMove = false;
    if (auto* l = Par_emitter_light.get()) l->SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// Ready bubbles

BubbleObj* BubbleSpawner::createReadyBall(hx::Vec3 point) {
    // The serial number gives each ready bubble its own object name, and z = -20 sets its depth
    // apart from the board's.
    BubbleObj* b = CreateBubbleObject(ReadyBubbleParent.get(), {}, true);
    b->gameObject->transform.localPosition = {point.x, point.y, -20};
    b->gameObject->name = "Bubble" + std::to_string(++shotSerial_);
    return b;
}

// Any k other than 1 or 2 means slot 3. A missing marker counts as the origin.
hx::Vec3 BubbleSpawner::SlotPos(int k) const {
    const hx::GameObject* m = k == 1 ? ready1.get() : k == 2 ? ready2.get() : ready3.get();
    hx::Vec3 p = m ? m->transform.localPosition : hx::Vec3{};
    return p + hx::Vec3{0, 0, -20};
}

// Fills one slot with a new bubble. Row and column -1 mark it as not on the board, and only the
// shooter gets its ReadyBubble switched on.
void BubbleSpawner::DealSlot(hx::Ref<BubbleObj>& slot, hx::GameObject* marker, const std::string& key,
                             float scale, bool shooter, bool tweenScale) {
    BubbleObj* b = createReadyBall(marker ? marker->transform.localPosition : hx::Vec3{});
    slot = b;
    BUBBLEDATA rec{key, -1, -1, 1, 0};
    b->InitData(rec, true, false);
    if (tweenScale)
        hx::Tweens::Scale(b->gameObject, scale, 0.01f);
    else
        b->gameObject->transform.localScale = {scale, scale, 1};
    if (auto* rb = b->GetComponent<ReadyBubble>()) rb->SetEnabled(shooter);
}

// Has two separate jobs: with bcut it only removes waiting bubbles that the remaining count no
// longer covers, otherwise it only fills empty slots. For example, in three-slot mode a count of 1
// clears slots 3 and 2 and leaves the shooter.
void BubbleSpawner::initReadyBubble(bool /*isusekey*/, bool bcut) {
    auto* lm = LevelManager::Instance();
    const int c = lm->iBubbleCount;
    auto kill = [](hx::Ref<BubbleObj>& slot) {
        if (BubbleObj* b = slot.get()) hx::Destroy(b->gameObject);
        // The slot is reset at once so that later emptiness tests see it as free.
        slot.Reset();
    };
    if (bcut) {
        if (iReadyNum != 3) {
            if (c == 1) kill(ready_2);
            if (c <= 0) {
                kill(ready_1);
                kill(ready_2);
            }
        } else {
            if (c == 2) kill(ready_3);
            if (c == 1) {
                kill(ready_3);
                kill(ready_2);
            }
            if (c <= 0) {
                kill(ready_1);
                kill(ready_2);
                kill(ready_3);
            }
        }
        return;
    }
    BoardHud::ShowBubbleCountText();
    isReadyMove = false;
    const std::string k1 = lm->R1 != 0 ? GetKey(lm->R1) : "";
    const std::string k2 = lm->R2 != 0 ? GetKey(lm->R2) : "";
    // Forced colours are used up here, so the next call falls back to random ones.
    lm->R1 = lm->R2 = 0;
    // Called only inside the empty-slot tests, so a slot that is already filled does not disturb
    // the repeat count kept by GetBubbleRandomKey1.
    auto keyOr = [this](const std::string& k) { return k.empty() ? GetBubbleRandomKey1() : k; };
    if (iReadyNum != 3) {
        if (!ready_1) DealSlot(ready_1, ready1.get(), keyOr(k1), 1.0f, true, true);
        if (!ready_2) DealSlot(ready_2, ready2.get(), keyOr(k2), 0.8f, false, false);
        return;
    }
    if (c < 1) return;
    if (!ready_1) DealSlot(ready_1, ready1.get(), keyOr(k1), 1.0f, true, true);
    if (c < 2) return;
    if (!ready_2) DealSlot(ready_2, ready2.get(), keyOr(k2), 0.8f, false, false);
    if (!ready_3 && c >= 3) DealSlot(ready_3, ready3.get(), GetBubbleRandomKey1(), 0.6f, false, false);
}

// Moves the waiting bubbles one slot forward. The last slot is refilled only when the slide into
// slot 1 ends, through Ready2BubbleRotateEnd or Ready3BubbleRotateEnd, which also clear
// isReadyMove.
void BubbleSpawner::createReadyBubble() {
    isReadyMove = true;
    auto promote = [this](bool three) {
        BubbleObj* b = ready_2.get();
        if (!b) return;
        ready_1 = b;
        ready_2.Reset();
        if (auto* rb = b->GetComponent<ReadyBubble>()) rb->SetEnabled(true);
        b->gameObject->transform.localScale = {1, 1, 1};
        hx::Tweens::LocalMove(b->gameObject, SlotPos(1), movetime).OnComplete([this, three] {
            if (three)
                Ready3BubbleRotateEnd();
            else
                Ready2BubbleRotateEnd();
        });
    };
    if (iReadyNum != 3) {
        promote(false);
        return;
    }
    // promote must run first: it empties ready_2, which then takes over the bubble from slot 3.
    promote(true);
    if (BubbleObj* b = ready_3.get()) {
        ready_2 = b;
        ready_3.Reset();
        if (auto* rb = b->GetComponent<ReadyBubble>()) rb->SetEnabled(false);
        hx::Tweens::LocalMove(b->gameObject, SlotPos(2), movetime);
        b->gameObject->transform.localScale = {0.8f, 0.8f, 1};
    }
}

namespace {
// Uses up R3, then R4, one per call, before turning to random colours.
std::string NextForcedKey(BubbleSpawner& s, LevelManager* lm) {
    if (lm->R3 != 0) {
        const std::string k = s.GetKey(lm->R3);
        lm->R3 = 0;
        return k;
    }
    if (lm->R4 != 0) {
        const std::string k = s.GetKey(lm->R4);
        lm->R4 = 0;
        return k;
    }
    return s.GetBubbleRandomKey1();
}
}  // namespace

void BubbleSpawner::Ready2BubbleRotateEnd() {
    isReadyMove = false;
    auto* lm = LevelManager::Instance();
    // With fewer than two bubbles left the shooter is the last one, so slot 2 stays empty.
    if (lm->iBubbleCount < 2) return;
    DealSlot(ready_2, ready2.get(), NextForcedKey(*this, lm), 0.8f, false, false);
}

void BubbleSpawner::Ready3BubbleRotateEnd() {
    isReadyMove = false;
    auto* lm = LevelManager::Instance();
    if (lm->iBubbleCount < 3) return;
    if (!ready_3) DealSlot(ready_3, ready3.get(), NextForcedKey(*this, lm), 0.6f, false, false);
}

// Applies the same shift as the board, so a forced colour matches the recoloured level: with
// randomindex 3, index 4 gives 7 - 5 = 2, "B". Results outside 1..5 give "A".
std::string BubbleSpawner::GetKey(int index) const {
    int n = randomindex + index;
    if (n > 5) n -= 5;
    if (n >= 1 && n <= 5) return KeyOf(n);
    return "A";
}

// Lists the base colour of each matching bubble near the bottom of the board, going up to row
// lowrow - 11. Duplicates are kept on purpose of the draw: a colour with six bubbles has six
// entries and is likelier to be picked.
void BubbleSpawner::GetBubbleShow1() {
    gameBubbleShow1.clear();
    const auto& table = LevelManager::Instance()->gemSpawnChance;
    const int lowrow = MapMoveSpawner::Instance ? MapMoveSpawner::Instance->lowrow : 0;
    for (int r = rows - 1; r >= 0; --r) {
        if (r < lowrow - 11) break;
        for (int c = 0; c < cols - (r % 2); ++c) {
            BubbleObj* b = At(r, c);
            if (!b || b->isFall) continue;
            const std::string& key = b->mBubbleData.key;
            for (const auto& e : table) {
                // The "J" and "1" variants count as their base colour, so "AJ" adds "A".
                if (e.key == key || e.key + "J" == key || e.key + "1" == key) {
                    gameBubbleShow1.push_back(e.key);
                    break;
                }
            }
        }
    }
}

// Unlike GetBubbleShow1, this covers the whole board and adds one weighted entry per table colour
// present. Presence is judged by type, so variants sharing a type count too.
void BubbleSpawner::GetBubbleShow() {
    gameBubbleShow.clear();
    bool present[64] = {};
    for (const auto& ref : BubbleArray)
        if (BubbleObj* b = ref.get())
            if (!b->isFall && b->mType >= 0 && b->mType < 64) present[b->mType] = true;
    for (const auto& e : LevelManager::Instance()->gemSpawnChance) {
        const int t = BubbleKinds::Get(e.key).type;
        if (t >= 0 && t < 64 && present[t]) gameBubbleShow.push_back({e.key, true, e.value});
    }
}

std::string BubbleSpawner::GetBubbleRandomKey1() {
    GetBubbleShow1();
    GetBubbleShow();
    const auto& table = LevelManager::Instance()->gemSpawnChance;
    if (gameBubbleShow1.empty()) {
        const int n = static_cast<int>(table.size());
        if (n == 0) return "A";
        return table[hx::Random::Range(0, n - 2)].key;
    }
    const int m = static_cast<int>(gameBubbleShow1.size());
    std::string key = gameBubbleShow1[hx::Random::Range(0, m - 2)];
    if (key.empty() && !table.empty()) key = table[0].key;
    // The first draw of a colour sets readyindex to 1, so an immediate repeat raises it to 2 and
    // is replaced by another colour, provided the board shows at least two.
    if (key == readykey) {
        ++readyindex;
        if (readyindex >= 2 && gameBubbleShow.size() >= 2) {
            std::vector<const BubbleShow*> L;
            int T = 0;
            for (const auto& e : gameBubbleShow)
                if (e.key != readykey) {
                    L.push_back(&e);
                    T += e.P;
                }
            if (!L.empty()) {
                // Weighted choice by running sum: with weights 20 and 30, r = 35 passes over the
                // first (20) and stops at the second (50).
                const int r = hx::Random::Range(0, T - 1);
                const BubbleShow* taken = nullptr;
                int sum = 0;
                for (const BubbleShow* e : L) {
                    sum += e->P;
                    if (sum >= r) {
                        taken = e;
                        break;
                    }
                }
                if (!taken || taken->key.empty()) taken = L.front();
                if (L.size() == 1) taken = L.front();
                key = taken->key;
            }
        }
    }
    // Must be compared before readykey is overwritten, or a change of colour would go unnoticed.
    if (key != readykey) readyindex = 1;
    readykey = key;
    return key;
}

// Picks a weighted colour and returns its "1" variant, drawing once more without that colour if it
// equals the given key. It reads gameBubbleShow as it stands, so GetBubbleShow has to have run
// beforehand.
std::string BubbleSpawner::GetBubbleRandomKeyStep2(const std::string& key) {
    const auto& table = LevelManager::Instance()->gemSpawnChance;
    auto pick = [&](const std::string& exclude) -> std::string {
        int T = 0;
        for (const auto& e : gameBubbleShow)
            if (exclude.empty() || e.key != exclude) T += e.P;
        const int r = hx::Random::Range(0, T - 1);
        int sum = 0;
        for (const auto& e : gameBubbleShow) {
            if (!exclude.empty() && e.key == exclude) continue;
            sum += e.P;
            // With weights 20 and 30, r = 19 takes the first entry and r = 20 the second. If
            // nothing is taken, the first table key is the fallback.
            if (sum > r) {
                if (e.key.empty()) break;
                return e.key;
            }
        }
        return table.empty() ? std::string("A") : table[0].key;
    };
    std::string chosen = pick("");
    if (chosen + "1" == key && gameBubbleShow.size() >= 2) chosen = pick(chosen);
    return chosen + "1";
}

void BubbleSpawner::ChangeBubble() {
    BoardSound::Play("b_change");
    if (PassLevel::action) PassLevel::action->ChangeBubble();
    // A shooter carrying a skill cannot be swapped out; the sound and the PassLevel call have
    // already happened by then.
    if (BubbleObj* r1 = ready_1.get())
        if (r1->skillbing || r1->skilldian || r1->skillhuo || r1->skillmu) return;
    isReadyMove = true;
    auto enable = [](BubbleObj* b, bool on) {
        if (auto* rb = b->GetComponent<ReadyBubble>()) rb->SetEnabled(on);
    };
    auto endMove = [this] { isReadyMove = false; };
    // Slot 1 is the shooter at full size; the slides into slots 2 and 3 end the swap.
    auto toSlot = [&](BubbleObj* b, int slot) {
        if (!b) return;
        enable(b, slot == 1);
        hx::Tween move = hx::Tweens::LocalMove(b->gameObject, SlotPos(slot), movetime);
        if (slot > 1) move.OnComplete(endMove);
        if (slot == 3)
            hx::Tweens::Scale(b->gameObject, 0.6f, movetime);
        else
            b->gameObject->transform.localScale = slot == 1 ? hx::Vec3{1, 1, 1} : hx::Vec3{0.8f, 0.8f, 1};
    };
    // With three slots and more than two bubbles left, the slots rotate: 2 goes to 1, 3 to 2 and
    // the old shooter to 3. Otherwise only slots 1 and 2 trade places.
    if (iReadyNum == 3 && LevelManager::Instance()->iBubbleCount > 2) {
        hx::Ref<BubbleObj> old1 = ready_1;
        ready_1 = ready_2;
        ready_2 = ready_3;
        ready_3 = old1;
        toSlot(ready_1.get(), 1);
        toSlot(ready_2.get(), 2);
        toSlot(ready_3.get(), 3);
        // isReadyMove is cleared by slides into slots 2 and 3. If neither holds a bubble, no slide
        // would clear it, so it is done here.
        if (!ready_2 && !ready_3) isReadyMove = false;
        return;
    }
    if (!ready_2) {
        isReadyMove = false;
        return;
    }
    hx::Ref<BubbleObj> old1 = ready_1;
    ready_1 = ready_2;
    ready_2 = old1;
    toSlot(ready_1.get(), 1);
    toSlot(ready_2.get(), 2);
    if (!ready_2) isReadyMove = false;
}

// Recolours the eligible board bubbles, then changes any ready bubble whose colour is no longer in
// play.
void BubbleSpawner::ChangeRandom(bool opendoor) {
    GetBubbleShow();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols - (r % 2); ++c) {
            BubbleObj* b = At(r, c);
            if (!b || b->mBubbleData.key.empty()) continue;
            if (b->Attributes() == 1 && !b->isCheck) b->ChangeToRandom();
            if (opendoor && b->SubMenObj) b->SubDoor(false, false);
            b->tianchongRandom();
        }
    // The recolouring may have changed which colours exist, so the list is rebuilt before the
    // ready bubbles are compared with it.
    GetBubbleShow();
    for (hx::Ref<BubbleObj>* slot : {&ready_1, &ready_2, &ready_3}) {
        BubbleObj* b = slot->get();
        if (!b) continue;
        bool found = false;
        for (const auto& e : gameBubbleShow)
            if (e.key == b->mBubbleData.key) found = true;
        if (!found) b->ReadyBubbleChange();
    }
}

// Clears the isCheck marks; ChangeRandom does not recolour a bubble that still has one.
void BubbleSpawner::SetBubbleCheck() {
    for (const auto& ref : BubbleArray)
        if (BubbleObj* b = ref.get()) b->isCheck = false;
}

// Polls until nothing is left under the removal layer or AddAndCutObj, and only then offers more
// bubbles if none remain. isCheckMove must be true before this starts, or the loop ends at once.
hx::Routine BubbleSpawner::checkMove() {
    while (isCheckMove) {
        co_await hx::Wait(0.1f);
        int count = RemoveParent ? RemoveParent->ChildCount() : 0;
        if (PassLevel::action && PassLevel::action->AddAndCutObj)
            count += PassLevel::action->AddAndCutObj->ChildCount();
        co_await hx::Wait(0.08f);
        if (count == 0) {
            isCheckMove = false;
            if (LevelManager::Instance()->iBubbleCount < 1) BoardHud::OpenBuyBubbleUI();
        }
    }
}

hx::Routine BubbleSpawner::HitAnim(hx::Ref<BubbleObj> obj, BUBBLEDATA data, hx::Vec3 endpos,
                                   std::string key) {
    // Matching runs first because it may set the bubble falling; the state is read again below,
    // and a falling bubble gets no landing animation. A non-empty key also skips it.
    if (RemoveController::Instance && obj) RemoveController::Instance->CheckRemove(obj.get(), key);
    BubbleObj* b = obj.get();
    if (!b || b->isFall || !key.empty()) co_return;
    const hx::Vec2 A = AnchorPos(data.row, data.col);
    hx::Sequence seq;
    seq.Append(hx::Tweens::Move(b->gameObject, endpos, 0.05f))
        .Append(hx::Tweens::Move(b->gameObject, {A.x, A.y, -11}, 0.15f))
        .Append(hx::Tweens::Move(b->gameObject, {A.x, A.y, -10}, 0.01f))
        .SetTarget(b->gameObject);
    std::vector<Cell> first;
    for (const Cell& c : GetAround(data.row, data.col))
        if (BubbleObj* n = At(c.row, c.col)) {
            // The impact fades outwards: direct neighbours are pushed 0.15 * 1.6 = 0.24 units, the
            // second ring 0.15 * 0.8 = 0.12.
            PlayHitAnim(b, n, 1.6f, 0.1f, 0.35f);
            first.push_back(c);
        }
    std::vector<Cell> second;
    GetAnimList(second, first, data.row, data.col);
    for (const Cell& c : second)
        if (BubbleObj* n = At(c.row, c.col)) PlayHitAnim(b, n, 0.8f, 0.12f, 0.3f);
    co_await hx::Wait(0.2f);
}

void BubbleSpawner::PlayHitAnim(BubbleObj* obj1, BubbleObj* obj2, float elasticity, float time1,
                                float time2) {
    if (!obj1 || !obj2 || obj2->isFall || obj2->isRemove) return;
    const hx::Vec3 p1 = obj1->gameObject->transform.position();
    const hx::Vec3 p2 = obj2->gameObject->transform.position();
    // The angle points from obj2 towards obj1, so subtracting its cosine and sine pushes obj2
    // away: hit from straight below, it moves up.
    const float a = std::atan2(p1.y - p2.y, p1.x - p2.x);
    // The push starts from and returns to the cell's anchor, not the current position, so
    // overlapping hits cannot make a bubble drift off its cell.
    const hx::Vec2 B = AnchorPos(obj2->mBubbleData.row, obj2->mBubbleData.col);
    const float d = 0.15f * elasticity;
    hx::Sequence seq;
    seq.Append(hx::Tweens::Move(obj2->gameObject, {B.x - std::cos(a) * d, B.y - std::sin(a) * d, 0}, time1))
        .Append(hx::Tweens::Move(obj2->gameObject, {B.x, B.y, 0}, time2))
        .SetTarget(obj2->gameObject);
}

// Collects the occupied cells one step beyond _list. The hit cell, members of _list and cells
// already collected are left out, so no bubble is animated twice in one hit.
void BubbleSpawner::GetAnimList(std::vector<Cell>& vecPos, const std::vector<Cell>& _list, int row, int col) {
    for (const Cell& f : _list) {
        if (!At(f.row, f.col)) continue;
        for (const Cell& n : GetAround(f.row, f.col)) {
            if (!At(n.row, n.col)) continue;
            if (n.row == row && n.col == col) continue;
            if (std::find(_list.begin(), _list.end(), n) != _list.end()) continue;
            if (std::find(vecPos.begin(), vecPos.end(), n) != vecPos.end()) continue;
            vecPos.push_back(n);
        }
    }
}

// Puts a new shooter in slot 1 with obj's data and skill flags. The flags are copied before
// createfx runs, and while one is set ChangeBubble refuses to swap this bubble.
void BubbleSpawner::createReadyBubbleBing(BubbleObj* obj) {
    if (!obj) return;
    BubbleObj* b = createReadyBall(ready1 ? ready1->transform.localPosition : hx::Vec3{});
    ready_1 = b;
    b->InitData(obj->mBubbleData, true, false);
    if (auto* rb = b->GetComponent<ReadyBubble>()) rb->SetEnabled(true);
    b->skillbing = obj->skillbing;
    b->skillmu = obj->skillmu;
    b->skillhuo = obj->skillhuo;
    b->skilldian = obj->skilldian;
    b->createfx();
}
