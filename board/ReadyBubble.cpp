/*
 * Turns a released pointer into a flying bubble and hands it to the board where it lands. Update
 * aims and calls Release, which checks that a shot is allowed and then has DecideLanding work out
 * the landing cell before the bubble moves at all. MovePos opens the flight, FixedUpdate moves the
 * bubble step by step and deals with what it touches, and isMoveEnd tells Update to call
 * disposeBubble. Positions are kept unfolded, as if the walls were not there, and
 * BubbleSpawner::MoveToPos folds them back onto the board; the flight only shows a result already
 * stored in row, col, _row and _col.
 */
#include "board/ReadyBubble.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/BoardHud.h"
#include "board/BoardRecorder.h"
#include "board/BoardShared.h"
#include "board/BoardSound.h"
#include "board/BoardUi.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/ChangeController.h"
#include "board/FindPath.h"
#include "board/LevelManager.h"
#include "board/MapMoveSpawner.h"
#include "board/PassLevel.h"
#include "board/RemoveController.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Render.h"
#include "engine/Time.h"

namespace {

// A shot never marches further than this; a ray that somehow finds nothing lands in row 0.
constexpr int kMaxMarchSteps = 20000;

struct Candidate {
    float x, y;
    int layerIndex;
    BubbleObj* bubble;
};

// The board bubbles filed by height (one bucket per row pitch), so each step of the march looks only
// at a thin band of them while keeping the layer order that decides which of two touched bubbles counts.
class BandIndex {
  public:
    // Positions are read once here, so an index is good for a single decision and must not outlive
    // a change to the board. Children without a BubbleObj still use up a number, which keeps
    // layerIndex equal to the place in the layer.
    explicit BandIndex(hx::GameObject* balls, float topY) : topY_(topY) {
        if (!balls) return;
        int k = 0;
        for (const auto& ch : balls->children()) {
            if (auto* b = ch->GetComponent<BubbleObj>()) {
                const hx::Vec3 p = ch->transform.position();
                items_.push_back({p.x, p.y, k, b});
            }
            ++k;
        }
        buckets_.assign(kBuckets, {});
        for (size_t n = 0; n < items_.size(); ++n)
            buckets_[Bucket(items_[n].y)].push_back(static_cast<int>(n));
    }
    /// Bubbles within `reach` of height y, in layer order.
    void Near(float y, float reach, std::vector<const Candidate*>& out) const {
        out.clear();
        // Greater heights give smaller bucket numbers, so `hi` is normally the lower index.
        const int hi = Bucket(y + reach), lo = Bucket(y - reach);
        for (int b = std::min(hi, lo); b <= std::max(hi, lo); ++b)
            for (int n : buckets_[b])
                if (std::fabs(items_[n].y - y) <= reach) out.push_back(&items_[n]);
        // The buckets deliver bubbles by height. The march takes the first one it touches, so
        // without this sort height would decide between two touched bubbles instead of layer
        // order.
        std::sort(out.begin(), out.end(),
                  [](const Candidate* a, const Candidate* b) { return a->layerIndex < b->layerIndex; });
    }

  private:
    static constexpr int kBuckets = 160;
    static constexpr float kPitch = 0.5540863f;
    int Bucket(float y) const {
        // Row 0 falls in bucket 4 and a bubble one pitch lower in bucket 5, which leaves room for
        // points above the top row. Heights beyond either end share the outermost bucket, and the
        // distance test in Near sorts them out.
        const int b = static_cast<int>(std::floor((topY_ - y) / kPitch)) + 4;
        return std::clamp(b, 0, kBuckets - 1);
    }
    float topY_;
    std::vector<Candidate> items_;
    std::vector<std::vector<int>> buckets_;
};

float HitDistance(const BubbleObj* b, float mx) {
    const int r = b->mBubbleData.row, c = b->mBubbleData.col;
    // The odd-row edge bubbles leave a gap to the wall that a shot must not slip through.
    if (mx < -3.2f && r % 2 == 1 && c == 0) return 0.6f;
    if (mx > 3.2f && r % 2 == 1 && c == 9) return 0.6f;
    return 0.4f;
}

// Bubbles with attribute 3 count as free because a shot flies through them and FixedUpdate removes
// those it touches.
bool FreeOrPassThrough(BubbleSpawner* board, int r, int c) {
    if (!BubbleSpawner::IsValidPos(r, c)) return false;
    BubbleObj* b = board->At(r, c);
    return !b || b->Attributes() == 3;
}

}  // namespace

/// The cell the shot takes when it touches the bubble in (r, c) coming from `from` (the previous folded
/// point of the march), or (-1, -1) when the direction table offers no free cell.
Cell DirectionOverride(BubbleSpawner* board, int r, int c, hx::Vec2 from, hx::Vec2 hit) {
    // `hit` is the centre of the touched bubble, so the angle tells on which side of the shot that
    // bubble lies: 0 is to the right, 90 straight above.
    const hx::Vec2 d = (hit - from).Normalized();
    const float a = std::atan2(d.y, d.x) * 57.29578f;
    const int odd = r % 2;
    Cell cand{-1, -1};
    if (a > -90 && a < 30) {
        cand = {r, c - 1};
    } else if (a >= 30 && a <= 90) {
        // The bubble is up and to the right, so the shot settles below it on the left. Odd rows
        // are shifted by half a cell: from (2, 4) this gives (3, 3), from (3, 4) it gives (4, 4).
        cand = {r + 1, c - 1 + odd};
        if (cand.col == -1) cand = {r + 1, 0};
    } else if (a > 90 && a < 150) {
        cand = {r + 1, c + odd};
        // On an even row the last column has no cell below it on the right, as odd rows are one
        // cell shorter; the one on the left is taken.
        if (!BubbleSpawner::IsValidPos(cand.row, cand.col)) cand = {r + 1, c - 1 + odd};
    } else {
        cand = {r, c + 1};
    }
    if (FreeOrPassThrough(board, cand.row, cand.col)) return cand;
    return {-1, -1};
}

BubbleObj* ReadyBubble::Self() const {
    return GetComponent<BubbleObj>();
}

hx::GameObject* ReadyBubble::TouchChecker(hx::Vec2 mouseposition) {
    const hx::Camera* cam = hx::Camera::main;
    if (!cam) return nullptr;
    hx::Collider2D* hit = hx::Physics2D::OverlapPoint(cam->ScreenToWorldPoint(mouseposition));
    return hit ? hit->gameObject : nullptr;
}

void ReadyBubble::Aim(hx::Vec2 screenPoint) {
    const hx::Camera* cam = hx::Camera::main;
    if (!cam) return;
    // Both points are taken in screen space, so their difference is a plain 2D direction. Without
    // a main camera the previous direction stays.
    const hx::Vec2 me = cam->WorldToScreenPoint(transform->position().xy());
    const hx::Vec2 d = (screenPoint - me).Normalized();
    direction = {d.x, d.y, 0};
}

bool ReadyBubble::AcceptsAim(hx::Vec3 dir, hx::Vec2 screenPoint) {
    // For a unit direction 0.3 is the sine of about 17.5 degrees, so flatter shots are turned
    // down.
    return dir.y >= 0.3f && hx::Time::timeScale > 0 && screenPoint.y / hx::Input::kScreenHeight <= 0.95f;
}

void ReadyBubble::Update() {
    auto* board = Board();
    if (!board) return;
    if (BoardUi::BlockingPanelOnTop()) return;
    if (FindPath::bpath2 || FindPath::bpath) return;
    const hx::Vec2 mouse = hx::Input::mousePosition();
    // The release point is aimed at even when the checks below end this frame. Once `move` is set
    // the direction must stay fixed, since the landing cell was worked out from it and
    // disposeBubble uses it again.
    if (hx::Input::GetMouseButtonUp() && !move) Aim(mouse);
    if (BoardUi::BlockingPanelOnTop() || BoardHud::CheckOpenUI() || !PassLevel::bGameStart ||
        BoardHud::bUseSkill() || board->gameMove ||
        (RemoveController::Instance && RemoveController::Instance->bBoss3Change)) {
        return;
    }
    if (hx::Input::GetMouseButton() && !move) Aim(mouse);
    if (MapMoveSpawner::Instance && MapMoveSpawner::Instance->isQuick) isQuick = true;
    Release();
    // Landing is handled here and not in FixedUpdate, so a shot that has arrived waits while one
    // of the checks above holds Update back.
    if (move && checkCollision()) disposeBubble();
}

void ReadyBubble::Release() {
    auto* board = Board();
    auto* lm = LevelManager::Instance();
    if (stopBall || !lm->CheckBubble() || !hx::Input::GetMouseButtonUp() || move) return;
    // Bubbles are still on the removal layer, so the board the shot would be decided on is not
    // settled yet.
    if (board->RemoveParent && board->RemoveParent->ChildCount() > 0) return;
    if (board->isReadyMove) return;
    if (MapMoveSpawner::Instance && !MapMoveSpawner::Instance->isMoveEnd) return;
    if (isQuick) {
        isQuick = false;
        if (MapMoveSpawner::Instance) MapMoveSpawner::Instance->isQuick = false;
    }
    const hx::Vec2 mouse = hx::Input::mousePosition();
    if (hx::GameObject* hit = TouchChecker(mouse))
        if (hit->GetComponent<ChangeController>()) {
            // Letting go over the object with the ChangeController swaps the bubbles and fires
            // nothing.
            board->ChangeBubble();
            return;
        }
    if (!moveObj) moveObj = hx::GameObject::FindAny("movepos");
    if (auto* m = moveObj.get()) m->transform.SetPosition(transform->position());
    Aim(mouse);
    if (!AcceptsAim(direction, mouse)) return;
    // From here on further releases are ignored and the aim is frozen.
    move = true;
    if (auto* m = moveObj.get()) m->transform.Translate(direction * (hx::Time::deltaTime * m_speed));
    // The deepest occupied row must be known before the landing is decided, because it sets how
    // high the sword reaches. disposeBubble also uses it later.
    mrow = 0;
    if (board->BallParent)
        for (const auto& ch : board->BallParent->children())
            if (auto* b = ch->GetComponent<BubbleObj>()) mrow = std::max(mrow, b->mBubbleData.row);
    CheckCollisionRowAndCol();
    BubbleObj* self = Self();
    const int a = self ? self->Attributes() : 0;
    if (a == 14) {
        BoardSound::Play("skill_super_3");
        if (self->fxGlow) hx::Destroy(self->fxGlow.get());
    } else if (a == 15) {
        if (self->fxGlow) hx::Destroy(self->fxGlow.get());
    }
    // An ice shot with fewer than three elements skips CutBubble unless the counter stands at 3,
    // so the earlier shots of a sequence do not call it.
    const bool iceShot = self && self->skillbing && self->ElementCount() < 3;
    if (!iceShot || board->skillBingCount == 3) lm->CutBubble();
    if (PassLevel::action) PassLevel::action->BubbleFire();
    BoardSound::Play("b_shoot");
}

ReadyBubble::Landing ReadyBubble::DecideLanding(hx::Vec3 from, hx::Vec3 dir, bool sword, int deepestRow,
                                                hx::Vec2 prevFolded) {
    Landing out;
    out.row = row;
    out.col = col;
    auto* board = Board();
    if (!board) return out;
    hx::Vec3 P = from;
    P.z = 0;
    out.endpos = P.xy();
    // The direction table needs the point before the contact. For the first step that is the
    // caller's `prevFolded`.
    hx::Vec2 last = prevFolded;
    const BandIndex band(board->BallParent.get(), board->AnchorPos(0, 0).y);
    std::vector<const Candidate*> near;
    const float row0Y = board->AnchorPos(0, 0).y;
    // The sword may stop from 11 rows above the deepest one: with deepest row 20 that is row 9,
    // and on shallow boards row 0.
    const float swordTop = board->AnchorPos(std::max(deepestRow - 11, 0), 0).y;
    for (int step = 0; step < kMaxMarchSteps; ++step) {
        const hx::Vec2 before = last;
        // P runs on through the walls while M is the same point folded back. Steps are 0.1 long
        // for a unit direction, well below the smallest hit distance of 0.4, so the march does not
        // jump over a bubble.
        P = P + dir / 10;
        const hx::Vec3 M = BubbleSpawner::MoveToPos(P);
        last = M.xy();
        // The reach must be no less than the largest value of HitDistance, or the wide edge
        // bubbles would be missed.
        band.Near(M.y, 0.6f, near);
        for (const Candidate* c : near) {
            BubbleObj* b = c->bubble;
            if (hx::Vec2::Distance({c->x, c->y}, M.xy()) >= HitDistance(b, M.x)) continue;
            if (sword) {
                // The sword cuts through what it touches and ends only at a bubble met beyond the
                // side limits or high enough up. `row` and `col` keep their old values, as the
                // sword takes no cell.
                if (P.x >= 3.4f || P.x <= -3.4f || M.y >= swordTop) {
                    out._row = b->mBubbleData.row;
                    out._col = b->mBubbleData.col;
                    out.beforeFolded = before;
                    out.lastFolded = last;
                    return out;
                }
                continue;
            }
            if (b->Attributes() == 3) continue;
            out._row = b->mBubbleData.row;
            out._col = b->mBubbleData.col;
            float best = 1e30f;
            for (const Cell& n : BubbleSpawner::GetAround(out._row, out._col)) {
                BubbleObj* nb = board->At(n.row, n.col);
                if (nb && nb->mBubbleData.key != "G") continue;
                const float d = hx::Vec2::Distance(board->AnchorPos(n.row, n.col), P.xy());
                if (d < best) {
                    best = d;
                    out.row = n.row;
                    out.col = n.col;
                }
            }
            const Cell o = DirectionOverride(board, out._row, out._col, before, {c->x, c->y});
            out.endpos = board->AnchorPos(out._row, out._col);
            // The direction table wins when it offers a free cell; otherwise the nearest free
            // neighbour found above stands.
            if (o.row >= 0) {
                out.row = o.row;
                out.col = o.col;
            }
            out.beforeFolded = before;
            out.lastFolded = last;
            return out;
        }
        // Tested after the bubbles, so one touched on this very step still counts.
        if (M.y > row0Y) break;
    }
    // Past the top row without touching anything: the nearest free cell of row 0.
    const hx::Vec2 M = BubbleSpawner::MoveToPos(P).xy();
    float best = 1e30f;
    for (int c = 0; c < BubbleSpawner::cols; ++c) {
        if (!FreeOrPassThrough(board, 0, c)) continue;
        const float d = hx::Vec2::Distance(board->AnchorPos(0, c), M);
        if (d < best) {
            best = d;
            out.col = c;
        }
    }
    out.row = 0;
    // The -1 pair tells the flight that no bubble stops it and that it ends above row 0. If row 0
    // has no free cell, `col` keeps its earlier value.
    out._row = out._col = -1;
    out.lastFolded = last;
    out.beforeFolded = last;
    return out;
}

void ReadyBubble::CheckCollisionRowAndCol() {
    BubbleObj* self = Self();
    const bool sword = self && self->Attributes() == 14;
    const Landing l = DecideLanding(transform->position(), direction, sword, mrow, oldmovepos2);
    row = l.row;
    col = l.col;
    _row = l._row;
    _col = l._col;
    endpos = l.endpos;
    oldmovepos = {l.beforeFolded.x, l.beforeFolded.y, 0};
    // Kept as the starting point for the direction table of the next decision.
    oldmovepos2 = l.lastFolded;
    StartCoroutine(MovePos());
}

hx::Routine ReadyBubble::MovePos() {
    nowPos = oldPos = transform->position();
    nowPos.z = oldPos.z = 0;
    endpos = nowPos.xy();
    // The flight uses its own copy of the direction.
    targetDirection = direction;
    co_await hx::Wait(0.01f);
    isMoveEnd = false;
    // Set last: until then FixedUpdate leaves the bubble alone, so it cannot run on positions or
    // an end flag from before.
    canMove = true;
}

void ReadyBubble::FixedUpdate() {
    if (isMoveEnd) {
        // The flight is over, so the sword may strike the boss again next time.
        bjljian = true;
        return;
    }
    if (!canMove) return;
    auto* board = Board();
    if (!board) return;
    oldPos = nowPos;
    // One step is 0.4 for a unit direction. nowPos stays unfolded, and just the folded point is
    // shown.
    nowPos = nowPos + targetDirection / 2.5f;
    const hx::Vec3 M = BubbleSpawner::MoveToPos(nowPos);
    starpos = endpos;
    endpos = M.xy();
    if (_row == -1) {
        // The bubble stays at its last shown point, still below the top row, rather than jumping
        // past it.
        if (endpos.y > board->AnchorPos(0, 0).y)
            isMoveEnd = true;
        else
            transform->SetPosition(hx::Vec3{endpos, -20});
    } else {
        const hx::Vec2 A = board->AnchorPos(_row, _col);
        if (hx::Vec2::Distance(endpos, A) > 0.64f) {
            transform->SetPosition(hx::Vec3{endpos, -20});
        } else {
            hx::Vec3 back = BubbleSpawner::MoveToPos(oldPos);
            // A step of 0.4 can end deep inside the touched bubble. Starting from the last point
            // before contact, steps of 0.01 find where the distance first drops to 0.64: flying
            // head-on from 0.9 away, that takes about 26. The limit of 200 ends the loop if the
            // path never comes that close.
            for (int k = 0; k < 200 && hx::Vec2::Distance(back.xy(), A) > 0.64f; ++k) {
                oldPos = oldPos + targetDirection / 100;
                back = BubbleSpawner::MoveToPos(oldPos);
            }
            isMoveEnd = true;
            transform->SetPosition(hx::Vec3{back.xy(), -20});
        }
    }
    // What the flying bubble touches on its way.
    BubbleObj* self = Self();
    const bool sword = self && self->Attributes() == 14;
    const float rowF = (board->AnchorPos(0, 0).y - M.y) / 0.5540863f;
    // Six rows are looked at, from two above the bubble: at 4.3 rows below the top these are rows
    // 2 to 7. The reach of 0.64 is little more than one row, so that is wide enough.
    const int r0 = static_cast<int>(std::floor(rowF)) - 2;
    const int m = board->Combo;
    const float factor = m < 5 ? 1.0f : m <= 9 ? 1.5f : 2.0f;
    std::vector<BubbleObj*> touched;
    for (int r = std::max(0, r0); r <= r0 + 5 && r < BubbleSpawner::rows; ++r)
        for (int c = 0; c < BubbleSpawner::cols - (r % 2); ++c) {
            BubbleObj* b = board->At(r, c);
            // The bubble overlaps its neighbours for several steps, so one already being removed
            // must not be hit and scored again.
            if (!b || b->isRemove) continue;
            if (hx::Vec2::Distance(b->gameObject->transform.position().xy(), M.xy()) > 0.64f) continue;
            touched.push_back(b);
        }
    // Removal starts only after the scan, so it cannot change the grid while the grid is being
    // read.
    for (BubbleObj* b : touched) {
        if (sword) {
            if (b->mBubbleData.key != "HBoss") {
                b->isAddScore = true;
                // A combo of 5 to 9 gives 375 points a bubble, 10 or more gives 500.
                b->AddScore(static_cast<int>(250 * factor));
                b->isAddScore = false;  // the sword's points are all it scores
                b->isRemoveByJian = true;
                b->RemoveBubble(false, 0, false, true);
            } else {
                // The sword touches the boss on several steps, but only the first contact of a
                // flight passes true.
                const bool first = bjljian;
                bjljian = false;
                b->isRemoveByJian = true;
                b->RemoveBubble(false, 0, first, true);
            }
        } else if (b->Attributes() == 3) {
            b->RemoveBubble(false, 0, false, true);
        }
    }
}

bool ReadyBubble::checkCollision() const {
    if (isMoveEnd) return true;
    auto* board = Board();
    return board && board->AnchorPos(0, 0).y < moveto.y;
}

bool ReadyBubble::disposeBubble() {
    auto* board = Board();
    BubbleObj* self = Self();
    if (!board || !self) return true;
    // Keeps the world position, so the bubble does not jump when it changes parent.
    if (board->BallParent) gameObject->SetParent(board->BallParent.get(), true);
    std::string k;
    const int a = self->Attributes();
    // The shot is no longer a ready bubble: the queue must not hold on to it.
    if (board->ready_1 == self) board->ready_1.Reset();
    // The sword takes no cell: it resolves at once, removes itself and lets the next bubble come
    // up.
    if (a == 14) {
        if (RemoveController::Instance) RemoveController::Instance->CheckRemove(self, k);
        self->RemoveBubble(false, 0, false, true);
        board->createReadyBubble();
        SetEnabled(false);
        return true;
    }
    if (a == 15) {
        // A landing in row 0 touched nothing, so the nearest bubble on the board stands in as the
        // one that was hit.
        if (_row == -1 || _col == -1) {
            float best = 1e30f;
            const hx::Vec2 me = transform->position().xy();
            if (board->BallParent)
                for (const auto& ch : board->BallParent->children()) {
                    auto* b = ch->GetComponent<BubbleObj>();
                    if (!b || b == self) continue;
                    const float d = hx::Vec2::Distance(ch->transform.position().xy(), me);
                    if (d < best) {
                        best = d;
                        _row = b->mBubbleData.row;
                        _col = b->mBubbleData.col;
                    }
                }
        }
        if (BubbleObj* hit = board->At(_row, _col)) k = hit->mBubbleData.key;
        // This shot needs the key of a type up to 5. If the touched bubble has none, the
        // neighbours of the landing cell are tried, then bubbles in the lowest 11 rows. In both
        // searches the last match wins, and `k` may stay empty, a case that CheckRemove handles.
        if (k.empty() || BubbleKinds::Get(k).type > 5) {
            k.clear();
            for (const Cell& n : BubbleSpawner::GetAround(row, col))
                if (BubbleObj* b = board->At(n.row, n.col))
                    if (b->mType < 6) k = b->mBubbleData.key;
            if (k.empty() && board->BallParent)
                for (const auto& ch : board->BallParent->children()) {
                    auto* b = ch->GetComponent<BubbleObj>();
                    if (b && b != self && b->mBubbleData.row > mrow - 11 && b->mType < 6)
                        k = b->mBubbleData.key;
                }
        }
    }
    // Pushes the contact point a third of a unit further along the shot, so the hit animation
    // starts pressed into the bubble it struck.
    oldPos = oldPos + direction / 3;
    const hx::Vec3 E = BubbleSpawner::MoveToPos(oldPos);
    canMove = false;
    SetEnabled(false);
    self->SetBubble(row, col);
    board->ArmDeadline(self);
    BUBBLEDATA rec = self->mBubbleData;
    BoardRecorder::Landed(rec);
    // The board runs this routine, so the landing goes on after this component has been disabled.
    board->StartCoroutine(board->HitAnim(self, rec, {E.x, E.y, -20}, k));
    const bool iceShot = self->skillbing && self->ElementCount() < 3;
    // During an ice sequence the next bubble does not come from here: while the counter is below
    // 3, RemoveController::CheckRemove brings up the next ice shot.
    if (iceShot && board->skillBingCount >= 1 && board->skillBingCount <= 3) return true;
    board->createReadyBubble();
    return true;
}
