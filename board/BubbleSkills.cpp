// The powers of popping bubbles: which one runs, the cells each one clears and in what order, the
// bursts the player sees, and how long the camera and the fall wait for them.
#include <algorithm>
#include <array>
#include <vector>

#include "board/BoardRecorder.h"
#include "board/BoardShared.h"
#include "board/BoardSound.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/MapMoveSpawner.h"
#include "board/PowerFx.h"
#include "board/RemoveController.h"
#include "engine/Routine.h"
#include "store/UserManager.h"

namespace {

// These codes share their values with the kind's attributes, so checkSkill can pass Attributes()
// straight to RunSingle. 0 is not a power: RunPair uses it to mean "no second half".
constexpr int kBomb = 20, kFire = 10, kLightning = 11, kIce = 12, kWood = 13, kLaser = 32;

// Overwrites the camera's delay instead of adding to it, so a power made of several bursts has to
// pass the whole sum in one call.
void SetDelayTime(float seconds) {
    if (auto* cam = MapMoveSpawner::Instance) cam->delayTime = seconds;
}

void Task(const char* key) {
    UserManager::Instance()->SetPassTask(key, 1);
}

// A bubble a power may touch: on the board and not already going.
BubbleObj* Live(int row, int col) {
    // Yields null for a missing board, an empty cell and a bubble with isRemove set alike, so the
    // areas need only one test per cell.
    auto* board = Board();
    BubbleObj* b = board ? board->At(row, col) : nullptr;
    return b && !b->isRemove ? b : nullptr;
}

// The grid is staggered: odd rows hold ten cells (0 to 9), even rows eleven (0 to 10). Row 7 ends
// at column 9, row 8 at column 10.
int LastColumn(int row) {
    return row % 2 == 1 ? 9 : 10;
}

// Every area but the laser's hurts the boss at most once: its first boss cell with the power flag,
// the later ones without.
struct BossRule {
    bool hit = false;
    // Changes state on the first boss cell, so call it exactly once per victim and declare a new
    // rule for each area. The order in which an area visits its cells therefore decides which boss
    // cell takes the hit.
    bool operator()(const BubbleObj* b) {
        if (b->mBubbleData.key != "HBoss" || hit) return false;
        hit = true;
        return true;
    }
};

const char* PowerName(int power) {
    switch (power) {
        case kBomb:
            return "bomb";
        case kFire:
            return "fire";
        case kLightning:
            return "lightning";
        case kIce:
            return "ice";
        case kWood:
            return "wood";
        case kLaser:
            return "laser";
        default:
            return "";
    }
}

// Any code not listed, 0 included, falls through to the laser; PairSecondHalf tests for 0 before
// it comes here.
BubbleObj::SkillFx BurstOf(int power) {
    switch (power) {
        case kBomb:
            return BubbleObj::SkillFx::Bomb;
        case kFire:
            return BubbleObj::SkillFx::Fire;
        case kLightning:
            return BubbleObj::SkillFx::Lightning;
        case kIce:
            return BubbleObj::SkillFx::Ice;
        case kWood:
            return BubbleObj::SkillFx::Wood;
        default:
            return BubbleObj::SkillFx::Laser;
    }
}

// The length also feeds the camera delay in RunSingle and RunPair, so its cases must stay in step
// with those of BurstOf.
float BurstTime(int power) {
    switch (power) {
        case kBomb:
            return BubbleObj::kBombTime;
        case kFire:
            return BubbleObj::kFireTime;
        case kLightning:
            return BubbleObj::kLightningTime;
        case kIce:
            return BubbleObj::kIceTime;
        case kWood:
            return BubbleObj::kWoodTime;
        default:
            return BubbleObj::kLaserTime;
    }
}

// The bubble goes two short waits after its burst started; the burst lives on on the effects layer.
hx::Routine DestroySoon(hx::Ref<BubbleObj> self) {
    co_await hx::Wait(0.02f);
    co_await hx::Wait(0.02f);
    // The reference is looked up again after the waits because the bubble may have been destroyed
    // by something else in the meantime.
    if (BubbleObj* b = self.get()) hx::Destroy(b->gameObject);
}

}  // namespace

// The second half waits for the first burst to end; the bubble stays under "-Remove" meanwhile, so
// the fall waits for both halves.
hx::Routine BubbleObj::PairSecondHalf(hx::Ref<BubbleObj> self, float wait, int power) {
    co_await hx::Wait(wait);
    BubbleObj* b = self.get();
    if (!b) co_return;
    // The first burst was played with isRemove false, so nothing else has scheduled this bubble's
    // end; with no second half it must be destroyed here.
    if (power == 0) {
        hx::Destroy(b->gameObject);
        co_return;
    }
    // The area is centred on the row and column still stored in the bubble, which is why the
    // object has to outlive the first burst even though it is already shrunk.
    b->RunArea(power);
    b->_PlayFX(BurstOf(power), BurstTime(power), true);
}

void BubbleObj::scaleFX() {
    // Only the drawing disappears: the object and its cell data stay, and the bursts and the
    // second half of a pair still need them.
    gameObject->transform.localScale = {0, 0, 1};
}

void BubbleObj::_PlayFX(SkillFx effect, float fxtime, bool isRemove) {
    auto* board = Board();
    // A bubble with a cell is drawn from the cell's anchor, not from where its transform happens
    // to be; one off the grid falls back to its own position.
    const hx::Vec3 at = board && OnGrid() ? hx::Vec3{board->AnchorPos(mBubbleData.row, mBubbleData.col), 0}
                                          : gameObject->transform.position();
    const int row = mBubbleData.row;
    // Clamping keeps bands near the edge of the board valid: for a bubble in row 1, row - 3 is -2
    // and the band starts at row 0.
    auto rowY = [&](int r) { return board ? board->AnchorPos(std::clamp(r, 0, 149), 0).y : at.y; };
    switch (effect) {
        case SkillFx::Bomb:
            PowerFx::Burst(at, "Img/Fx/explosion", fxtime, 2.2f, hx::Color::Rgb255(255, 190, 120));
            PowerFx::Sparks(at, "Img/Fx/sparkle", 8, fxtime, 1.0f);
            break;
        case SkillFx::Fire:
            // Two rings of cells: the burst reaches two cells out.
            PowerFx::Burst(at, "Img/Fx/explosion", fxtime, 3.4f, hx::Color::Rgb255(255, 120, 40), 0.3f, 1.1f);
            PowerFx::Burst(at, "Img/Fx/fire", fxtime * 0.8f, 1.6f, hx::Color::White(), 0.8f, 2.2f);
            break;
        case SkillFx::Lightning:
            PowerFx::Zap(at.y, fxtime);
            PowerFx::Burst(at, "Img/Fx/lightning", fxtime, 1.2f, hx::Color::White(), 0.8f, 1.6f);
            break;
        case SkillFx::Ice:
            PowerFx::Burst(at, "Img/Fx/ice", fxtime, 1.4f, hx::Color::White(), 0.6f, 1.6f);
            PowerFx::Burst(at, "Img/Fx/explosion", fxtime, 2.2f, hx::Color::Rgb255(150, 220, 255), 0.4f,
                           1.0f);
            break;
        case SkillFx::Wood:
            // The column is as tall as the rows RemoveMu can clear: five at most, three for a
            // bubble in row 3, none in row 0.
            PowerFx::WoodColumn(at, std::min(5, std::max(0, row)), fxtime);
            PowerFx::Burst(at, "Img/Fx/wood", fxtime * 0.6f, 1.0f, hx::Color::White(), 0.8f, 1.3f);
            break;
        case SkillFx::Laser:
            if (board)
                for (const Cell& c : BubbleSpawner::GetAround(row, mBubbleData.col))
                    PowerFx::Beam(at, {board->AnchorPos(c.row, c.col), 0}, fxtime);
            PowerFx::Burst(at, "Img/Fx/laser", fxtime, 1.0f, hx::Color::White(), 0.8f, 1.4f);
            break;
        case SkillFx::Band3Bg:
            // Spans the seven rows RunBand3 clears, widened by 0.3 at each end. Smaller row
            // numbers lie higher, so row - 3 gives the upper edge.
            PowerFx::Band(rowY(row - 3) + 0.3f, rowY(row + 3) - 0.3f, fxtime);
            break;
        case SkillFx::Band3Burst:
            PowerFx::BandBurst(rowY(row - 3) + 0.3f, rowY(row + 3) - 0.3f, fxtime);
            PowerFx::Burst(at, "Img/Fx/glow_3", fxtime, 1.2f, hx::Color::White(), 0.6f, 2.0f);
            break;
        case SkillFx::Band4Burst:
            PowerFx::Burst(at, "Img/Fx/glow_4", std::min(fxtime, 1.6f), 1.2f, hx::Color::White(), 0.6f, 2.4f);
            break;
        case SkillFx::Band4Bg:
            break;
    }
    // The routine runs on the board because the bubble it destroys could not carry it to the end.
    // When a power plays several bursts, only one may pass isRemove, or the end is scheduled
    // twice.
    if (isRemove && board) board->StartCoroutine(DestroySoon(hx::Ref<BubbleObj>(this)));
}

// Decides by priority: the bomb flag, then the number of element marks, then the bubble's own
// kind. With two or more marks the kind no longer matters. A true result means the power now sees
// to destroying the object, so the caller must leave it alone.
bool BubbleObj::checkSkill() {
    const int a = Attributes();
    if (skillzhadan) {
        if (a != kBomb) return false;
        RunSingle(kBomb);
        return true;
    }
    const int k = ElementCount();
    if (k == 4) {
        RunBand4();
        return true;
    }
    if (k == 3) {
        RunBand3();
        return true;
    }
    if (k == 2) {
        RunPair();
        return true;
    }
    // A fire bubble (10) carrying just the ice mark returns false here and does not fall back to
    // its own fire; with no mark at all it would reach the test below and burn.
    if (k == 1) {
        // A single element mark works only on a bubble of its own kind.
        if ((skillhuo && a == kFire) || (skillmu && a == kWood) || (skilldian && a == kLightning) ||
            (skillbing && a == kIce)) {
            RunSingle(a);
            return true;
        }
        return false;
    }
    // The bomb is left out on purpose of this test: a bomb kind without skillzhadan has no power
    // and returns false.
    if (a == kFire || a == kLightning || a == kIce || a == kWood || a == kLaser) {
        RunSingle(a);
        return true;
    }
    return false;
}

void BubbleObj::RunSingle(int power) {
    // The delay equals the burst, for example 1.52 seconds for fire, although the bubble itself is
    // destroyed about 0.04 seconds after the burst starts.
    SetDelayTime(BurstTime(power));
    RunArea(power);
    scaleFX();
    _PlayFX(BurstOf(power), BurstTime(power), true);
}

void BubbleObj::RunArea(int power) {
    switch (power) {
        case kBomb:
            RemoveZhadan();
            break;
        case kFire:
            RemoveHuo();
            break;
        case kLightning:
            RemoveShandian();
            break;
        case kIce:
            RemoveBing();
            break;
        case kWood:
            RemoveMu();
            break;
        case kLaser:
            RemoveBongbongbong();
            break;
        default:
            break;
    }
}

// Runs one area now and leaves the other to PairSecondHalf. checkSkill calls it with exactly two
// marks set, so at most one of the listed pairs can match.
void BubbleObj::RunPair() {
    Task("Gang2Skill");
    scaleFX();
    // (first power, second power); 0 = no second half.
    std::array<int, 2> halves{};
    if (skillhuo && skillmu)
        halves = {kFire, kWood};
    else if (skillhuo && skilldian)
        halves = {kFire, kLightning};
    else if (skillmu && skilldian)
        halves = {kLightning, kWood};
    else if (skilldian && skillbing)
        halves = {kIce, kLightning};
    else if (skillmu && skillbing)
        halves = {kIce, kWood};
    else
        halves = {kFire, 0};  // fire and ice: the ice half never comes
    const float first = BurstTime(halves[0]);
    const float second = halves[1] ? BurstTime(halves[1]) : 0;
    // Both halves are covered at once: ice then lightning gives 1.44 + 0.733 = 2.173 seconds.
    SetDelayTime(first + second);
    RunArea(halves[0]);
    // isRemove stays false here, since the bubble must survive until PairSecondHalf has run; that
    // routine ends it in either case.
    _PlayFX(BurstOf(halves[0]), first, false);
    if (auto* board = Board())
        board->StartCoroutine(PairSecondHalf(hx::Ref<BubbleObj>(this), first, halves[1]));
}

void BubbleObj::RunBand3() {
    // Three and four marks count towards the same task as a pair; RunBand4 then adds its own on
    // top.
    Task("Gang2Skill");
    BoardSound::Play("skill_super_1");
    SetDelayTime(kBand3Delay);
    scaleFX();
    _PlayFX(SkillFx::Band3Bg, skill3hebgTime, false);
    // Of the two effects only this one ends the bubble; the background before it plays on longer,
    // 2.67 seconds against 1.6.
    _PlayFX(SkillFx::Band3Burst, kBand3BurstTime, true);
    const int row = mBubbleData.row;
    const int rec = BoardRecorder::PowerRan("band3", mBubbleData);
    BossRule boss;
    std::vector<int> rowsInOrder;
    // Own row first, then down, then up: row 1 gives 1, 2, 3, 4, 0. A boss cell level with the
    // bubble or below it thus takes the hit before one above.
    for (int r = row; r <= row + 3 && r <= 149; ++r) rowsInOrder.push_back(r);
    for (int r = row - 1; r >= row - 3; --r)
        if (r >= 0) rowsInOrder.push_back(r);
    for (int r : rowsInOrder)
        for (int c = 0; c <= LastColumn(r); ++c)
            if (BubbleObj* b = Live(r, c)) {
                b->isRemoveBy3he = true;
                BoardRecorder::Cleared(rec, b->mBubbleData);
                b->RemoveBubble(false, 0.5f, boss(b), true);
            }
}

void BubbleObj::RunBand4() {
    Task("Gang2Skill");
    Task("Gang4Skill");
    UserManager::Instance()->SetPassTask1("Skill4", 1);
    BoardSound::Play("skill_super_2");
    SetDelayTime(kBand4Delay);
    scaleFX();
    auto* board = Board();
    const int row = mBubbleData.row;
    if (board) {
        // The light of the band follows the burst a moment later, over the rows it is going to clear.
        const float top = board->AnchorPos(std::max(0, row - 11), 0).y + 0.3f;
        float bottom = board->AnchorPos(row, 0).y - 0.3f;
        int L = 0;
        float lowY = 1e30f;
        bool any = false;
        // Looks for the bubble lowest on screen, leaving out this one's own cell, and keeps its
        // row in L. With no other bubble L stays 0.
        if (board->BallParent)
            for (const auto& ch : board->BallParent->children()) {
                auto* b = ch->GetComponent<BubbleObj>();
                if (!b || ch->destroyed()) continue;
                if (b->mBubbleData.row == row && b->mBubbleData.col == mBubbleData.col) continue;
                const float y = ch->transform.position().y;
                if (!any || y < lowY) {
                    any = true;
                    lowY = y;
                    L = b->mBubbleData.row;
                }
            }
        // Takes the lower of this bubble's row and row L, so the light reaches down to bubbles
        // hanging below the shot.
        bottom = std::min(bottom, board->AnchorPos(std::clamp(L, 0, 149), 0).y - 0.3f);
        PowerFx::Band(top, bottom, kBand4BgTime, kBand4BgDelay);
        PowerFx::BandBurst(top, bottom, kBand4BurstTime * 0.4f, 0.1f);
        // Has to come before the early return below, because this call is what schedules the
        // bubble's destruction even when there is no row to clear.
        _PlayFX(SkillFx::Band4Burst, kBand4BurstTime, true);
        const int rec = BoardRecorder::PowerRan("band4", mBubbleData);
        // The lowest bubble may lie above the band's reach: for a shot in row 14 the band ends at
        // row 3, so with L = 2 nothing is cleared.
        if (L < row - 11) return;
        BossRule boss;
        int w = 0;
        // Clears from the bottom up. With the shot in row 14 and L = 16, rows 16 to 3 go and w
        // runs from 1 to 14. Rows above the board are skipped without being counted.
        for (int r = L; r >= row - 11; --r) {
            if (r < 0) continue;
            ++w;
            for (int c = 0; c <= 10; ++c)
                if (BubbleObj* b = Live(r, c)) {
                    b->isRemoveBy4he = true;
                    b->iRemoveIndex = w;
                    BoardRecorder::Cleared(rec, b->mBubbleData);
                    b->RemoveBubble(false, 0.5f, boss(b), true);
                }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The areas

void BubbleObj::RemoveZhadan() {
    BoardSound::Play("item_boom");
    const int rec = BoardRecorder::PowerRan(PowerName(kBomb), mBubbleData);
    // Read once before the loop, so every victim is paid with the same factor; a factor of 3 makes
    // 750 each.
    const int m = ComboFactor();
    BossRule boss;
    for (const Cell& c : BubbleSpawner::GetAround(mBubbleData.row, mBubbleData.col)) {
        BubbleObj* b = Live(c.row, c.col);
        if (!b) continue;
        // Boss cells get no payment here, and their isAddScore is left as it was.
        if (b->mBubbleData.key != "HBoss") {
            // The bomb pays its victims itself; their own pops add nothing more.
            b->isAddScore = true;
            b->AddScore(250 * m);
            b->isAddScore = false;
        }
        // As in the other areas, the cause is marked before RemoveBubble, so it is already in
        // place when that call runs.
        b->isRemoveByzhadan = true;
        BoardRecorder::Cleared(rec, b->mBubbleData);
        b->RemoveBubble(false, 0, boss(b), true);
    }
}

void BubbleObj::RemoveHuo() {
    BoardSound::Play("b_fire");
    const int rec = BoardRecorder::PowerRan(PowerName(kFire), mBubbleData);
    const int row = mBubbleData.row, col = mBubbleData.col;
    const Around ring1 = BubbleSpawner::GetAround(row, col);
    std::vector<Cell> cells(ring1.begin(), ring1.end());
    // Freezes the size of the first ring, so that the loop expands only those cells and not the
    // ones it appends. Where every cell has six neighbours this gives 6 + 12 = 18 cells.
    const size_t first = cells.size();
    for (size_t k = 0; k < first; ++k)
        for (const Cell& n : BubbleSpawner::GetAround(cells[k].row, cells[k].col)) {
            // The centre is a neighbour of each first-ring cell and must not become a victim of
            // its own fire; the next test drops cells reached from two sides.
            if (n.row == row && n.col == col) continue;
            if (std::find(cells.begin(), cells.end(), n) != cells.end()) continue;
            cells.push_back(n);
        }
    BossRule boss;
    // The first ring is stored ahead of the second, so a boss cell touching the bubble is the one
    // that takes the hit.
    for (const Cell& c : cells)
        if (BubbleObj* b = Live(c.row, c.col)) {
            b->isRemoveByHuo = true;
            BoardRecorder::Cleared(rec, b->mBubbleData);
            b->RemoveBubble(false, 0, boss(b), true);
        }
}

void BubbleObj::RemoveShandian() {
    BoardSound::Play("b_lightning");
    const int rec = BoardRecorder::PowerRan(PowerName(kLightning), mBubbleData);
    const int row = mBubbleData.row;
    BossRule boss;
    for (int c = 0; c <= LastColumn(row); ++c)
        if (BubbleObj* b = Live(row, c)) {
            b->isRemoveByShangdian = true;
            BoardRecorder::Cleared(rec, b->mBubbleData);
            b->RemoveBubble(false, 0, boss(b), true);
        }
}

void BubbleObj::RemoveBing() {
    BoardSound::Play("b_bingshuang");
    const int rec = BoardRecorder::PowerRan(PowerName(kIce), mBubbleData);
    BossRule boss;
    for (const Cell& c : BubbleSpawner::GetAround(mBubbleData.row, mBubbleData.col)) {
        BubbleObj* b = Live(c.row, c.col);
        // The ice spares the colour group the shot is popping. A power runs only when its bubble
        // pops, after the shot's resolution has sent the whole group on its way, so no area ever
        // finds a group member still standing; for the ice the rule is spelt out all the same.
        if (!b || b->isReadyRemove) continue;
        b->isRemoveByBing = true;
        BoardRecorder::Cleared(rec, b->mBubbleData);
        b->RemoveBubble(false, 0, boss(b), true);
    }
}

void BubbleObj::RemoveMu() {
    BoardSound::Play("b_wood");
    const int rec = BoardRecorder::PowerRan(PowerName(kWood), mBubbleData);
    // Arms the single boss hit for this run. The wood keeps it in a field instead of a BossRule,
    // and RemoveBoss5mu uses it up.
    bmuBoss5 = true;
    const int row = mBubbleData.row, col = mBubbleData.col;
    const bool oddP = row % 2 == 1;
    int k = 0;
    for (int r = row - 1; r >= row - 5; --r) {
        if (r < 0) continue;
        // Counts rows from the bubble upwards and sets the delay below, so the column clears as a
        // wave: 0.2 seconds for the nearest row, 1.0 for the fifth.
        ++k;
        // The cells straight above in the staggered grid: one on rows aligned with P, two straddling
        // P's column on the rows shifted against it.
        std::vector<Cell> cells;
        const bool oddR = r % 2 == 1;
        // From (7, 4) row 6 gives columns 4 and 5 and row 5 gives 4. From (6, 4) row 5 gives 3 and
        // 4 and row 4 gives 4; in column 0 the left cell is dropped.
        if (oddP) {
            cells.push_back({r, col});
            if (!oddR) cells.push_back({r, col + 1});
        } else if (oddR) {
            if (col >= 1) cells.push_back({r, col - 1});
            cells.push_back({r, col});
        } else {
            cells.push_back({r, col});
        }
        for (const Cell& c : cells)
            if (BubbleObj* b = Live(c.row, c.col)) {
                b->isRemoveByMuQiu = true;
                BoardRecorder::Cleared(rec, b->mBubbleData);
                // Called on the power's own bubble, not on the victim, because the remaining boss
                // hit is stored here.
                RemoveBoss5mu(b, k * 0.2f);
            }
    }
    if (RemoveController::Instance) RemoveController::Instance->isFallBubbleCheck = true;
}

void BubbleObj::RemoveBoss5mu(BubbleObj* obj, float fdelay) {
    if (!obj) return;
    if (obj->mBubbleData.key == "HBoss" && bmuBoss5) {
        // Cleared before the removal, so later boss cells of the same column go through the plain
        // call below, without the power flag.
        bmuBoss5 = false;
        obj->RemoveBubble(false, fdelay, true, true);
        return;
    }
    obj->RemoveBubble(false, fdelay, false, true);
}

void BubbleObj::RemoveBongbongbong() {
    BoardSound::Play("sfx_laser");
    const int rec = BoardRecorder::PowerRan(PowerName(kLaser), mBubbleData);
    // Needs no BossRule: every neighbour, boss cells included, is removed with the power flag off.
    for (const Cell& c : BubbleSpawner::GetAround(mBubbleData.row, mBubbleData.col))
        if (BubbleObj* b = Live(c.row, c.col)) {
            b->isRemoveBybbb = true;
            BoardRecorder::Cleared(rec, b->mBubbleData);
            b->RemoveBubble(false, 0, false, true);
        }
    PowerFx::ShakeCamera(0.1f, 0.3f, 55, 0.6f);
}
