/*
 * Works out what a landed shot does to the board. CheckRemove fires the shot's own power, finds
 * the colour group, lets the neighbours react, updates the combo and sends the removals off. The
 * falling comes later and is driven by flags: Update waits for the removal layer to empty, then
 * isFallBubbleCheck leads to checkFall, which marks loose bubbles and sets isFallBubble, which
 * leads to FallBubble. Other routines follow the same shot count or run beside it: chains that
 * lost their lock, spiders, the boss that regrows and the elf of the fly levels.
 */
#include "board/RemoveController.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "board/BoardHud.h"
#include "board/BoardSound.h"
#include "board/BoardRecorder.h"
#include "board/BoardShared.h"
#include "board/BubbleObj.h"
#include "board/FindPath.h"
#include "board/Grid.h"
#include "board/LevelManager.h"
#include "board/MapMoveSpawner.h"
#include "board/PassLevel.h"
#include "data/DataManager.h"
#include "engine/Random.h"
#include "engine/Render.h"

namespace {

// A missing board or layer counts as empty, so the steps waiting in Update are not held up by it.
bool RemoveLayerEmpty() {
    auto* b = Board();
    return !b || !b->RemoveParent || b->RemoveParent->ChildCount() == 0;
}

constexpr int kCells = BubbleSpawner::rows * BubbleSpawner::cols;
// Row by row, the same layout as BubbleArray, so an index can be turned back with / and % by the
// column count.
int Idx(const Cell& c) {
    return c.row * BubbleSpawner::cols + c.col;
}

// GetAround of every cell as cell indices, worked out once: the searches below walk the whole board.
struct NeighbourTable {
    std::array<std::array<int16_t, 6>, kCells> next{};
    std::array<uint8_t, kCells> count{};
    // Cells that do not exist on the shorter odd rows get an entry too. The searches never stand
    // on them, because LiveGrid leaves them null.
    NeighbourTable() {
        for (int r = 0; r < BubbleSpawner::rows; ++r)
            for (int c = 0; c < BubbleSpawner::cols; ++c) {
                const int i = Idx({r, c});
                for (const Cell& n : BubbleSpawner::GetAround(r, c))
                    next[i][count[i]++] = static_cast<int16_t>(Idx(n));
            }
    }
};
const NeighbourTable& Neighbours() {
    // Built on the first call and shared from then on; it depends only on the board's shape, not
    // on its bubbles.
    static const NeighbourTable t;
    return t;
}

// The bubbles of the grid that are not being removed, read once for a whole search.
std::vector<BubbleObj*> LiveGrid(BubbleSpawner* board) {
    std::vector<BubbleObj*> g(kCells, nullptr);
    // With an array of the wrong size the grid comes back all null, so the fall search finds
    // nothing to drop.
    if (board->BubbleArray.size() != static_cast<size_t>(kCells)) return g;
    for (int i = 0; i < kCells; ++i) {
        BubbleObj* b = board->BubbleArray[i].get();
        if (b && !b->isRemove && BubbleSpawner::IsValidPos(i / BubbleSpawner::cols, i % BubbleSpawner::cols))
            g[i] = b;
    }
    return g;
}

bool InKindGroup(const std::string& key, const char* const* group, int n) {
    for (int k = 0; k < n; ++k)
        if (key == group[k]) return true;
    return false;
}

void Remove(BubbleObj* b, float delay = 0) {
    if (b) b->RemoveBubble(false, delay, false, true);
}

}  // namespace

void RemoveController::Awake() {
    Instance = this;
    bwhileturestart = false;
}

// Tells how long a removal at height y must wait for the camera. Only points more than 6 above the
// camera count; for them the longest delay and the greatest height are remembered, so that
// CheckRemove can move the camera once and FindSuo can wait long enough.
float RemoveController::CameraDelay(float y) {
    const hx::Camera* cam = hx::Camera::main;
    if (!cam || y <= cam->transform->position().y + 6) return 0;
    const float d = MapMoveSpawner::Instance ? MapMoveSpawner::Instance->GetTime(y) : 0;
    skillRemoveTime = std::max(skillRemoveTime, d);
    cameraMove_ = true;
    cameraTarget_ = std::max(cameraTarget_, y);
    return d;
}

// Resolves the shot S; `mkey` is the colour key that a shot with attribute 15 clears. The order
// matters: the group is found before neighbours react, and the combo is counted before the group
// is sent away.
void RemoveController::CheckRemove(BubbleObj* S, const std::string& mkey) {
    auto* board = Board();
    if (!S || !board) return;
    board->isCheckMove = true;
    // One settle watch at a time: a running one also covers this shot.
    if (!hx::Routines::IsRunning(board->checkMoveRoutine))
        board->checkMoveRoutine = board->StartCoroutine(board->checkMove());
    // These collect the camera needs of this one shot through CameraDelay, so they must be reset
    // before the first power fires.
    skillRemoveTime = 0;
    cameraTarget_ = -1000;
    cameraMove_ = false;
    auto yOf = [](BubbleObj* b) { return b->gameObject->transform.position().y; };

    bool special = false;
    int e = 0;
    if (S->skillhuo || S->skillmu || S->skilldian || S->skillbing || S->skillzhadan || S->skillbbb) {
        e = S->ElementCount();
        if (S->skillbing && e < 3) {
            if (board->skillBingCount < 3) {
                // An ice sequence: the ice shots stay on the board until the third one, then go together.
                const int slot = std::clamp(board->skillBingCount - 1, 0, 2);
                // The clamp maps a counter of 0 or 1 to slot 0 and 2 to slot 1, so the two slots
                // read below hold the earlier shots once the counter has reached 3.
                board->skillBingsquares[slot] = S;
                ++board->skillBingCount;
                board->createReadyBubbleBing(S);
                // The normal fall check is called off, because this branch does the marking itself
                // and sets isFallBubble directly.
                isFallBubbleCheck = false;
                for (const Cell& c : checkFallBubble())
                    if (BubbleObj* b = board->At(c.row, c.col))
                        if (b->kind && b->kind->down == 1) Remove(b);
                // Searched again, since the removals just above can cut further bubbles loose.
                for (const Cell& c : checkFallBubble())
                    if (BubbleObj* b = board->At(c.row, c.col)) b->isFall = true;
                isFallBubble = true;
                // A waiting ice shot leaves here: no colour group, no combo change and no step of
                // shootIndex.
                return;
            }
            board->skillBingCount = 0;
            float top = yOf(S);
            for (int k = 0; k < 2; ++k)
                if (BubbleObj* b = board->skillBingsquares[k].get()) top = std::max(top, yOf(b));
            // One delay, taken from the highest of the three, makes the whole set go at the same
            // moment.
            const float d = CameraDelay(top);
            for (int k = 0; k < 2; ++k) Remove(board->skillBingsquares[k].get(), d);
            Remove(S, d);
        } else {
            Remove(S, CameraDelay(yOf(S)));
        }
        special = true;
    }

    const int a = S->Attributes();
    if (a == 15) {
        // Clears the bubbles of the given colour in the lowest 12 rows: with the deepest row at 20
        // these are rows 9 to 20.
        if (!mkey.empty()) {
            const int m = ComboFactor();
            int r = 0;
            if (board->BallParent)
                for (const auto& ch : board->BallParent->children())
                    if (auto* b = ch->GetComponent<BubbleObj>()) r = std::max(r, b->mBubbleData.row);
            const int t = BubbleKinds::Get(mkey).type;
            // A copy of the list is walked, because a removal may change the layer's children
            // during the loop.
            std::vector<BubbleObj*> walk;
            if (board->BallParent)
                for (const auto& ch : board->BallParent->children())
                    if (auto* b = ch->GetComponent<BubbleObj>()) walk.push_back(b);
            const bool sBehindDoor = S->SubMenObj && !S->bMenOpen;
            for (BubbleObj* B : walk) {
                const bool candidate = B->mType == t && B->mBubbleData.row > r - 12;
                // A bubble behind a closed door is passed over, even if its colour matches.
                if (candidate && B->SubMenObj && !B->bMenOpen) continue;
                if (candidate) {
                    B->fx_mofa_elf_selectFunc();
                    // isAddScore is on just for this call and off again before the removal, so the
                    // pop does not add points of its own.
                    S->isAddScore = true;
                    S->AddScore(250 * m);
                    S->isAddScore = false;
                    S->RemoveBubble(false, 0.05f, false, true);
                    B->isAddScore = true;
                    B->AddScore(250 * m);
                    B->isAddScore = false;
                    B->isRemoveByJingling = true;
                    B->RemoveBubble(false, 1.0f, false, true);
                } else if (!sBehindDoor) {
                    S->isRemoveByJingling = true;
                    S->RemoveBubble(false, 1.0f, false, true);
                }
            }
        } else {
            // Without a colour there is nothing else to clear, and the shot goes alone.
            S->isRemoveByJingling = true;
            S->RemoveBubble(false, 1.0f, false, true);
        }
        BoardSound::Play("skill_super_4");
        special = true;
    } else if (a == 14) {
        // The sword does its removing in flight. Here it only counts as special, so that a shot
        // without a group does not break the combo.
        special = true;
    }

    // Holds S itself when at least three match, and is empty otherwise.
    std::vector<BubbleObj*> group = findClearBubble(S);
    for (BubbleObj* b : group) b->isReadyRemove = true;

    // The shot's neighbours react. Whatever they send away only starts its pop here: it pops, and a
    // lightning, fire, ice, wood or laser neighbour fires its power, once this resolution is over —
    // after the combo below has counted the shot and the group has been sent on its way.
    bool hook = false;
    const int row = S->mBubbleData.row, col = S->mBubbleData.col;
    for (const Cell& c : BubbleSpawner::GetAround(row, col)) {
        BubbleObj* N = board->At(c.row, c.col);
        if (!N || N->isCheck) continue;
        N->PlayRemoveCloud();
        N->PlayRemoveGanran();
        const int na = N->Attributes();
        if (na == 3) {
            // Attribute 3 goes without marking the shot as special, so without a group the combo
            // still ends.
            Remove(N);
        } else if (na == 4) {
            // Attribute 4 destroys the shot itself along with the "G" bubbles around the landing
            // cell, and stays on the board.
            for (const Cell& g : BubbleSpawner::GetAround(row, col))
                if (BubbleObj* gb = board->At(g.row, g.col))
                    if (gb->mBubbleData.key == "G") Remove(gb);
            if (BubbleObj* self = board->At(row, col))
                if (!self->isRemove) {
                    self->isRemoveByTiechi = true;
                    Remove(self);
                }
            BoardSound::Play("b_spikey");
        } else if (na == 5) {
            Remove(N);
            // A hook keeps the combo as it is: the code below neither raises nor resets Combo and
            // NoKill.
            hook = true;
            special = true;
        } else if (na == 6) {
            Remove(N);
            // Attribute 6 takes the shot along. Attribute 31 below does the same but also counts
            // as special, which protects the combo.
            S->ResetPos();
            Remove(S);
        } else if (na == 31) {
            Remove(N);
            S->ResetPos();
            Remove(S);
            special = true;
        } else if (na == 9) {
            const std::string& sk = S->mBubbleData.key;
            // The neighbour takes on the colour of a plain shot. For a shot with another key a
            // random one is used, since that key names no plain colour. The shot itself is used
            // up.
            const bool plain = sk == "A" || sk == "B" || sk == "C" || sk == "D" || sk == "E";
            N->Ranse(plain ? sk : board->GetBubbleRandomKey());
            BoardSound::Play("b_color_ball");
            S->isRemoveByTiechi = true;
            Remove(S);
            special = true;
        } else if (na == 11) {
            // Here the shot survives; only the neighbour goes, after the camera's delay.
            Remove(N, CameraDelay(yOf(S)));
            special = true;
        } else if (na == 10 || na == 12 || na == 13 || na == 32) {
            // Shot and neighbour share one delay, so they go together even when the camera has to
            // travel first.
            const float d = CameraDelay(yOf(S));
            S->ResetPos();
            Remove(S, d);
            Remove(N, d);
            special = true;
        } else if (N->mType == 8) {
            BoardSound::Play("b_stone");
        }
    }

    const int n = static_cast<int>(group.size());
    PassLevel* pl = PassLevel::action;
    if (e == 3 || e == 4) {
        BoardSound::Play("combo1");
        BoardHud::ShowGameText(e == 3 ? 5 : 6, {0, 0}, 0);
        if (pl) pl->GirlAni_fault(true);
    } else {
        const int m = ComboFactor();
        // The text appears on the side of the board where the shot landed.
        const hx::Vec2 at{S->gameObject->transform.position().x < 0 ? -176.f : 176.f, -80.f};
        if (n >= 7) {
            BoardSound::Play("combo1");
            // The bonus shown below covers the whole group, so the plain bubbles are told not to
            // score on their own. Eight bubbles at factor 2 show 8 * 20 = 160.
            for (BubbleObj* b : group)
                if (b->mType <= 5) b->isAddScore = false;
            BoardHud::ShowGameText(n >= 17 ? 8 : 7, at, n * (10 * m));
            if (pl) {
                if (n >= 17)
                    pl->GirlAni_lively1(false);
                else
                    pl->GirlAni_happy2(true);
                pl->GirlAni_fault(true);
            }
        } else {
            if (pl) pl->GirlAni_happy2(true);
            // A true miss: no group, no element power and no special neighbour or shot.
            if (n == 0 && e == 0 && !special && !S->skillzhadan) {
                if (pl) pl->GirlAni_fault(false);
                BoardSound::Play("b_hit_no_match");
            } else if (pl) {
                pl->GirlAni_fault(true);
            }
        }
    }

    if (n >= 1) {
        int elves = 0;
        // Counts plain-coloured group members with an attribute of 100 or more; three to five show
        // one text, six or more another.
        for (BubbleObj* b : group)
            if (b->mType <= 5 && b->Attributes() >= 100) ++elves;
        if (elves >= 6) {
            BoardSound::Play("combo1");
            BoardHud::ShowGameText(4, {0, 0}, 0);
        } else if (elves >= 3) {
            BoardHud::ShowGameText(3, {0, 0}, 0);
        }
        if (!hook) {
            ++board->Combo;
            board->NoKill = 0;
        }
    } else if (!special) {
        BoardSound::Play("b_hit_no_match");
        // Reached only without a group and without anything special. A special shot that clears no
        // group leaves both counters alone, so the combo survives it.
        if (!hook) {
            board->Combo = 0;
            ++board->NoKill;
        }
    }
    BoardHud::BubbleCombo(board->Combo);
    // Comes after the neighbour loop, which skips bubbles whose isCheck is already set.
    board->SetBubbleCheck();

    static const char* plainKeys[] = {"A", "B", "C", "D", "E"};
    for (BubbleObj* b : group) {
        if (b->mType < 1 || b->mType > 5) continue;
        // Neighbours with attribute 2 take the colour of the group: next to a group of type 3 they
        // turn into "C". This is done before the group is sent away.
        for (const Cell& c : BubbleSpawner::GetAround(b->mBubbleData.row, b->mBubbleData.col))
            if (BubbleObj* m = board->At(c.row, c.col))
                if (m->Attributes() == 2 && !m->isCheck) m->ChangeTo(plainKeys[b->mType - 1], false);
    }

    for (BubbleObj* b : group) Remove(b);

    // If a power lies above the view, the camera is sent there and the fall check is not armed
    // here. Otherwise Update starts the check as soon as the removal layer is empty.
    if (cameraMove_ && MapMoveSpawner::Instance)
        MapMoveSpawner::Instance->MoveCamera(cameraTarget_);
    else
        isFallBubbleCheck = true;

    // Counts resolved shots. Together with the flag set next it lets Playzhizhu act once on every
    // third one.
    ++shootIndex;
    DataManager::Instance()->bPlayzhizhuOne = true;
    StartCoroutine(FindSuo());

    auto* lm = LevelManager::Instance();
    // Every third shot of a boss level the boss regrows its board.
    if (lm->bBossHuang) {
        ++lm->bBossHuang3Change;
        if (lm->bBossHuang3Change % 3 == 0 && !PassLevel::bWin) {
            // Set here already and not only inside the routine, because ReadyBubble::Update
            // refuses new shots while it is true and the routine may first wait for the board to
            // settle.
            bBoss3Change = true;
            StartCoroutine(IEBossHuangChange3());
        }
    }
}

// Spreads from S over touching bubbles of the same type, one ring at a time. S always belongs to
// the set, even though its own BlocksGroup is not asked. Returns an empty list without a valid
// cell or with fewer than three bubbles.
std::vector<BubbleObj*> RemoveController::findClearBubble(BubbleObj* S) {
    std::vector<BubbleObj*> R;
    auto* board = Board();
    if (!S || !board) return R;
    std::vector<char> in(kCells, 0);
    std::vector<Cell> cells{{S->mBubbleData.row, S->mBubbleData.col}};
    if (!BubbleSpawner::IsValidPos(cells[0].row, cells[0].col)) return R;
    in[Idx(cells[0])] = 1;
    R.push_back(S);
    const int type = S->mType;
    for (int w = 1;; ++w) {
        // New finds are gathered apart, since `cells` is being walked and must not grow until the
        // ring is complete.
        std::vector<Cell> wave;
        std::vector<BubbleObj*> waveBubbles;
        for (const Cell& rc : cells)
            for (const Cell& nc : BubbleSpawner::GetAround(rc.row, rc.col)) {
                if (in[Idx(nc)]) continue;
                BubbleObj* b = board->At(nc.row, nc.col);
                if (!b || b->mType != type || b->BlocksGroup()) continue;
                // Marked at once, so a bubble touched by two members of the ring is not added
                // twice.
                in[Idx(nc)] = 1;
                wave.push_back(nc);
                waveBubbles.push_back(b);
            }
        if (wave.empty()) break;
        for (BubbleObj* b : waveBubbles) {
            // The ring number is the distance from the shot in steps: direct neighbours get 1, the
            // ones behind them 2.
            b->iRemoveIndex = w;
            R.push_back(b);
        }
        cells.insert(cells.end(), wave.begin(), wave.end());
    }
    // Ring numbers already written stay on the bubbles when the group turns out too small; only
    // the list is emptied.
    if (R.size() < 3) R.clear();
    return R;
}

// Finds the bubbles that hang on nothing: everything connected to row 0 through live bubbles is
// anchored, the rest is returned row by row. Nothing on the board is changed. Bubbles being
// removed do not hold others up, as LiveGrid leaves them out.
std::vector<Cell> RemoveController::checkFallBubble() {
    std::vector<Cell> out;
    auto* board = Board();
    if (!board) return out;
    const std::vector<BubbleObj*> grid = LiveGrid(board);
    const NeighbourTable& nt = Neighbours();
    std::vector<char> anchored(kCells, 0);
    std::vector<int> stack;
    // The first `cols` indices are row 0, the ceiling that holds the board.
    for (int c = 0; c < BubbleSpawner::cols; ++c)
        if (grid[c]) {
            anchored[c] = 1;
            stack.push_back(c);
        }
    // With row 0 empty there is nothing to hang on, and all live bubbles are returned.
    const bool none = stack.empty();
    while (!stack.empty()) {
        const int cur = stack.back();
        stack.pop_back();
        for (int k = 0; k < nt.count[cur]; ++k) {
            const int n = nt.next[cur][k];
            if (!anchored[n] && grid[n]) {
                anchored[n] = 1;
                stack.push_back(n);
            }
        }
    }
    for (int i = 0; i < kCells; ++i)
        if (grid[i] && (none || !anchored[i]))
            out.push_back({i / BubbleSpawner::cols, i % BubbleSpawner::cols});
    return out;
}

// Takes back from a list of loose bubbles those connected to one with attribute 5, which holds its
// cluster up like a ceiling. While isFallBubbleCheck is still set the list is returned as it came.
std::vector<Cell> RemoveController::checkFallBubbleGuadian(std::vector<Cell> list) {
    if (isFallBubbleCheck || list.empty()) return list;
    auto* board = Board();
    if (!board) return list;
    std::vector<char> anchored(kCells, 0);
    std::vector<int> stack;
    for (const Cell& c : list)
        if (BubbleObj* b = board->At(c.row, c.col))
            if (b->Attributes() == 5) {
                anchored[Idx(c)] = 1;
                stack.push_back(Idx(c));
            }
    // No such bubble among the loose ones, so the second flood can be skipped.
    if (stack.empty()) return list;
    const std::vector<BubbleObj*> grid = LiveGrid(board);
    const NeighbourTable& nt = Neighbours();
    while (!stack.empty()) {
        const int cur = stack.back();
        stack.pop_back();
        for (int k = 0; k < nt.count[cur]; ++k) {
            const int n = nt.next[cur][k];
            if (anchored[n] || !grid[n]) continue;
            anchored[n] = 1;
            stack.push_back(n);
        }
    }
    // What is left keeps its order.
    std::vector<Cell> out;
    for (const Cell& c : list)
        if (!anchored[Idx(c)]) out.push_back(c);
    return out;
}

// Prepares a fall. Loose bubbles whose kind has `down` set to 1 are popped instead of dropped, and
// the remaining loose ones are marked. Passing true lets Update call FallBubble once those pops
// are over.
void RemoveController::checkFall(bool fallBubble) {
    auto* board = Board();
    if (!board) return;
    for (const Cell& c : checkFallBubbleGuadian(checkFallBubble()))
        if (BubbleObj* b = board->At(c.row, c.col))
            if (b->kind && b->kind->down == 1) Remove(b);
    // The search runs anew, so that bubbles set loose by the pops above are marked too.
    for (const Cell& c : checkFallBubbleGuadian(checkFallBubble()))
        if (BubbleObj* b = board->At(c.row, c.col)) b->isFall = true;
    isFallBubble = fallBubble;
}

// Carries out the fall. The loose list is worked out again here, because the board may have
// changed since checkFall marked it. Sixteen or more bubbles earn one text, seven to fifteen
// another.
void RemoveController::FallBubble(bool opendoor) {
    auto* board = Board();
    if (!board) return;
    const std::vector<Cell> L = checkFallBubbleGuadian(checkFallBubble());
    const int n = static_cast<int>(L.size());
    PassLevel* pl = PassLevel::action;
    if (n >= 16) {
        BoardSound::Play("combo2");
        BoardHud::ShowGameText(10, {0, -176}, 0);
        if (pl) pl->GirlAni_happy2(false);
    } else if (n >= 7) {
        BoardSound::Play("combo2");
        BoardHud::ShowGameText(9, {0, -176}, 0);
        if (pl) pl->GirlAni_happy2(true);
    } else if (pl) {
        pl->GirlAni_happy2(true);
    }
    for (const Cell& c : L) {
        BubbleObj* b = board->At(c.row, c.col);
        if (!b) continue;
        if (b->kind && b->kind->down == 1)
            Remove(b);
        else
            b->FallBubble(false);
    }
    // Dropping bubbles can leave others loose, so they are handled once more. Passing false clears
    // isFallBubble, which keeps this from starting another round by itself.
    checkFall(false);
    board->ChangeRandom(opendoor);
    if (MapMoveSpawner::Instance) MapMoveSpawner::Instance->MoveLevelUp();
}

void RemoveController::Update() {
    if (isFallBubbleCheck && RemoveLayerEmpty()) {
        // Must be cleared before checkFall runs: while it is set, checkFallBubbleGuadian does not
        // filter, and clusters held by attribute 5 would fall.
        isFallBubbleCheck = false;
        checkFall(true);
    }
    // If checkFall put nothing on the removal layer, this follows in the same frame; otherwise it
    // waits for the pops to finish.
    if (isFallBubble && RemoveLayerEmpty()) {
        isFallBubble = false;
        FallBubble(true);
    }
}

// Removes chained bubbles that no longer connect to a lock. It floods out from bubbles with
// fx_suo_obj through neighbours with fx_lian_obj, and whatever has a chain but was not reached is
// removed.
hx::Routine RemoveController::FindSuo() {
    // Waits out the longest camera delay of this shot, so that locks removed by a delayed power no
    // longer count. The board is fetched after the wait because it may be gone by then.
    co_await hx::Wait(skillRemoveTime + 0.1f);
    auto* board = Board();
    if (!board) co_return;
    std::vector<char> in(kCells, 0);
    std::vector<Cell> collected;
    for (int c = 0; c < BubbleSpawner::cols; ++c)
        for (int r = 0; r < BubbleSpawner::rows; ++r) {
            BubbleObj* b = board->At(r, c);
            if (b && b->fx_suo_obj && !b->isRemove) {
                in[Idx({r, c})] = 1;
                collected.push_back({r, c});
            }
        }
    // The list grows while it is walked, so it is read by index, and the cell is copied because
    // push_back may move the storage.
    for (size_t k = 0; k < collected.size(); ++k) {
        const Cell cur = collected[k];
        for (const Cell& n : BubbleSpawner::GetAround(cur.row, cur.col)) {
            if (in[Idx(n)]) continue;
            BubbleObj* b = board->At(n.row, n.col);
            if (!b || !b->fx_lian_obj || b->isRemove) continue;
            in[Idx(n)] = 1;
            collected.push_back(n);
        }
    }
    for (int c = 0; c < BubbleSpawner::cols; ++c)
        for (int r = 0; r < BubbleSpawner::rows; ++r) {
            BubbleObj* b = board->At(r, c);
            if (b && b->fx_lian_obj && !in[Idx({r, c})]) Remove(b);
        }
}

// On every third resolved shot the spiders near the bottom of the board each pick up to three
// victims.
void RemoveController::Playzhizhu() {
    auto* dm = DataManager::Instance();
    auto* board = Board();
    if (!board || !dm->bPlayzhizhuOne || shootIndex == 0 || shootIndex % 3 != 0) return;
    // Cleared so that repeated calls do nothing until CheckRemove sets it for the next shot;
    // without it shot 3 would bring an attack on each call.
    dm->bPlayzhizhuOne = false;
    int m = 0;
    // `m` ends up as the deepest row that holds a bubble. Victims and spiders must lie within 11
    // rows of it: for 20 that means rows 10 to 20.
    for (int r = 0; r < BubbleSpawner::rows; ++r)
        for (int c = 0; c < BubbleSpawner::cols - (r % 2); ++c)
            if (board->At(r, c)) m = r;
    std::vector<BubbleObj*> victims, spiders;
    if (board->BallParent)
        for (const auto& ch : board->BallParent->children()) {
            auto* b = ch->GetComponent<BubbleObj>();
            if (!b) continue;
            const int a = b->Attributes();
            // Left out are bubbles with a door, lock, chain or fx_ganran_obj, those with the key
            // "H", and those already being removed.
            if (!b->isRemove && b->mType < 6 && !b->SubMenObj && b->mBubbleData.key != "H" &&
                !b->fx_suo_obj && !b->fx_lian_obj && !b->fx_ganran_obj && b->mBubbleData.row > m - 11 &&
                (a == 0 || a == 7 || a == 8))
                victims.push_back(b);
            if (b->mType >= 6 && b->mBubbleData.key == "GR" && b->mBubbleData.row > m - 11)
                spiders.push_back(b);
        }
    for (BubbleObj* spider : spiders) {
        const int n = std::min(3, static_cast<int>(victims.size()));
        for (int k = 0; k < n; ++k) {
            const int pick = hx::Random::Range(0, static_cast<int>(victims.size()) - 2);
            spider->PlayZhiZhuSi(victims[pick]);
            // A chosen victim leaves the list, so no two threads go to the same bubble. Spiders
            // later in the list may find fewer than three, or none, and still play their attack.
            victims.erase(victims.begin() + pick);
        }
        spider->SwitchZhiZhu(spider->fxPower.get(), "attack");
    }
}

// ---------------------------------------------------------------------------------------------
// Boss levels

hx::Routine RemoveController::IEBossHuangChange3() {
    auto* board = Board();
    if (!board) co_return;
    while (board->isCheckMove) co_await hx::Wait(0.001f);
    // The wait above lets the shot settle first, so the regrowth does not mix with bubbles that
    // are still popping or falling.
    bBoss3Change = true;
    if (board->Bossobj)
        if (BubbleObj* anyBubble = board->Bossobj->GetComponentInParent<BubbleObj>()) anyBubble->BossSkill3();
    hx::SpriteRenderer* bg = nullptr;
    if (auto* g = BoardHud::GameBG()) bg = g->GetComponent<hx::SpriteRenderer>();
    const float grey = 100.f / 255.f;
    if (bg) bg->color = hx::Color(grey, grey, grey, 1);
    BoardSound::Play("sfx_snails_shield");
    BoardRecorder::Event("boss regrows");
    co_await hx::Wait(1.5f);
    // The background is asked for again because it may have gone during the wait, which would
    // leave `bg` dangling.
    if (bg && BoardHud::GameBG()) bg->color = hx::Color::White();
    static const char* colours[] = {"A", "B", "C", "D", "E"};
    static const char* group1[] = {"F", "G", "H", "I", "J", "K"};
    static const char* group2[] = {"O", "L", "M", "N"};
    // Each record is copied, so the new keys chosen below do not overwrite the stored layout and
    // the next regrowth starts from the same one.
    for (BUBBLEDATA rec : LevelManager::Instance()->LTbubbleBoss) {
        if (!BubbleSpawner::IsValidPos(rec.row, rec.col)) continue;
        if (BubbleObj* b = board->At(rec.row, rec.col)) {
            // A cell that is still occupied keeps its bubble, which changes by itself; only empty
            // cells get a new one.
            b->Boss3Change();
            continue;
        }
        // A new bubble stays in the family of the stored key: a plain colour becomes a plain
        // colour, and a key from one of the two groups becomes one of the same group. Other keys
        // are used as stored.
        const BubbleKind& k = BubbleKinds::Get(rec.key);
        if (k.type >= 1 && k.type <= 5)
            rec.key = colours[hx::Random::Range(0, 4)];
        else if (InKindGroup(rec.key, group1, 6))
            rec.key = group1[hx::Random::Range(0, 5)];
        else if (InKindGroup(rec.key, group2, 4))
            rec.key = group2[hx::Random::Range(0, 3)];
        board->SpawnerInitData(rec);
    }
    // Shots that stuck to the board were never part of the boss's layout.
    std::vector<BubbleObj*> strangers;
    if (board->BallParent)
        for (const auto& ch : board->BallParent->children())
            if (auto* b = ch->GetComponent<BubbleObj>())
                if (!b->BbossInit) strangers.push_back(b);
    // Removed only after the walk, because a removal may change the list of children.
    for (BubbleObj* b : strangers) b->RemoveBubble(false, 0, false, false);
    // Lets ReadyBubble::Update accept shots again.
    bBoss3Change = false;
}

// ---------------------------------------------------------------------------------------------
// Fly levels

void RemoveController::MoveNextBubble() {
    // The routine below never ends, so the flag makes sure that it is started only once; a second
    // loop would move the elf twice as often.
    if (!bMoveNextBubble) return;
    bMoveNextBubble = false;
    StartCoroutine(IEMoveNextBubble());
}

hx::Routine RemoveController::IEMoveNextBubble() {
    co_await hx::Wait(0.1f);
    // Each round first looks for a way and then takes a step if there is one, so a path found now
    // is followed without waiting another half second.
    while (true) {
        MoveNextBubbleSSS();
        if (FindPath::bpath && FindPath::action) FindPath::action->MovePeople();
        co_await hx::Wait(0.5f);
    }
}

// Looks for a new goal for the elf. It does nothing once the level is won, outside fly levels, or
// while a path is being followed.
void RemoveController::MoveNextBubbleSSS() {
    auto* board = Board();
    if (!board || PassLevel::bWin || !bwhileturestart || !LevelManager::Instance()->bflylevel ||
        FindPath::bpath)
        return;
    Grid* grid = Grid::action;
    FindPath* finder = FindPath::action;
    BubbleObj* elf = board->BubbleFlyObj.get();
    if (!grid || !finder || !elf) return;
    // Only a change of the walls sends the elf looking again (the first look always happens).
    const bool unchanged = grid->IEUpdate();
    // IEUpdate has run by now even on the first look, so the grid is up to date before any path is
    // searched.
    if (unchanged && !binit) return;
    binit = false;
    const Cell target = FindOverPos(elf);
    if (target.row == -1) return;
    // The goal is known to be reachable; this call, with false as its last argument, asks for the
    // path itself, while FindOverPos passes true and uses just the answer.
    finder->FindingPath(elf->mBubbleData.row, elf->mBubbleData.col, target.row, target.col, false);
}

// Climbs row by row to the highest free cell the elf can get to. Returns (-1, -1) when there is no
// better place than its own.
Cell RemoveController::FindOverPos(BubbleObj* b) {
    auto* board = Board();
    FindPath* finder = FindPath::action;
    if (!b || !board || !finder) return {-1, -1};
    // From the middle column outwards, so of several reachable cells in a row the most central one
    // is taken.
    static constexpr int kColumns[] = {5, 4, 6, 3, 7, 2, 8, 1, 9, 10, 0};
    const Cell own{b->mBubbleData.row, b->mBubbleData.col};
    Cell best = own;
    // From one row below the elf upwards, one row higher each time a row offers a reachable cell.
    for (int R = own.row + 1; R >= 0; --R) {
        bool found = false;
        for (int c : kColumns) {
            if (!BubbleSpawner::IsValidPos(R, c) || board->At(R, c)) continue;
            // The path is tried from the last cell found, not from the elf. As that cell can
            // itself be reached, so can the new one, and each search stays short.
            if (finder->FindingPath(best.row, best.col, R, c, true)) {
                best = {R, c};
                found = true;
                break;
            }
        }
        // A row without a reachable cell ends the climb, and the rows above it are not tried.
        if (!found) break;
    }
    if (best == own) return {-1, -1};
    return best;
}
