/*
 * Mirrors the board as free and blocked nodes and flies the elf along the path found in them.
 * IEUpdate takes the snapshot, getItemS and getNeibourhood serve the search, and updatePath leaves
 * its result in the static waypoints and the target Tx, Ty. FlyGrid runs the elf and its shadow
 * along those waypoints, and ResUpdate, called when the elf's sequence completes, stores the new
 * cell, moves the camera and releases FindPath's flags or finishes the level at row 0.
 */
#include "board/Grid.h"

#include <cmath>
#include <string>

#include "board/BoardHud.h"
#include "board/BoardRecorder.h"
#include "board/BoardSound.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/FindPath.h"
#include "board/MapMoveSpawner.h"
#include "board/PassLevel.h"
#include "engine/Random.h"
#include "engine/Skeleton.h"
#include "engine/Tween.h"

// The path data is static and outlives the component, so a new level has to clear what the last
// one left.
void Grid::Awake() {
    action = this;
    w = 150;
    h = 11;
    grid.clear();
    Tx = Ty = TCount = iPosIndex = 0;
    Twaypoints.clear();
}

// Builds a whole new node list and swaps it in, so NodeItem pointers taken earlier, parent links
// included, must not be used after this call.
bool Grid::IEUpdate() {
    std::vector<NodeItem> next(static_cast<size_t>(w) * h);
    auto* s = BubbleSpawner::Instance;
    bool same = true;
    for (int row = 0; row < w; ++row)
        for (int col = 0; col < h; ++col) {
            NodeItem& n = next[row * h + col];
            n.pos = {static_cast<float>(row), static_cast<float>(col), -0.25f};
            n.x = row;
            n.y = col;
            // Odd rows hold one cell less, so their last column (10 when h is 11) is blocked for
            // good.
            n.isWall = (row % 2 == 1 && col == h - 1) || (s && s->At(row, col) != nullptr);
            if (!grid.empty() && grid[row * h + col].isWall != n.isWall) same = false;
        }
    grid = std::move(next);
    return same;
}

Grid::NodeItem* Grid::getItemS(int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h || grid.empty()) return nullptr;
    return &grid[x * h + y];
}

// Odd rows sit half a cell to the right, so which two columns touch in the next row depends on
// parity: (3, 4) touches columns 4 and 5 of rows 2 and 4, while (2, 4) touches columns 3 and 4 of
// rows 1 and 3. Blocked cells are returned too; the search skips them.
std::vector<Grid::NodeItem*> Grid::getNeibourhood(const NodeItem& node) {
    std::vector<NodeItem*> out;
    const int r = node.x, c = node.y;
    const bool odd = r % 2 == 1;
    auto add = [&](int x, int y) {
        if (NodeItem* n = getItemS(x, y)) out.push_back(n);
    };
    for (int dr : {-1, 0, 1}) {
        if (dr == 0) {
            add(r, c - 1);
            add(r, c + 1);
        } else if (odd) {
            add(r + dr, c);
            add(r + dr, c + 1);
        } else {
            add(r + dr, c - 1);
            add(r + dr, c);
        }
    }
    return out;
}

// With btest nothing is stored. Otherwise success shows in FindPath::bpath, not in the answer,
// which is false either way.
bool Grid::updatePath(const std::vector<NodeItem*>& nodes, bool btest) {
    if (btest) return !nodes.empty();
    auto* board = BubbleSpawner::Instance;
    if (nodes.empty() || !board) return false;
    Twaypoints.clear();
    for (const NodeItem* n : nodes) {
        hx::Vec3 p{BubbleSpawner::GetPosByRowAndCol(n->x, n->y), 0};
        if (hx::GameObject* anchor = board->BubbleFlyArray.empty()
                                         ? nullptr
                                         : board->BubbleFlyArray[n->x * BubbleSpawner::cols + n->y].get())
            p = anchor->transform.localPosition;
        p.y += kQiuPosY;
        Twaypoints.push_back(p);
    }
    Tx = nodes.back()->x;
    Ty = nodes.back()->y;
    TCount = static_cast<int>(nodes.size());
    FindPath::bpath = true;
    BoardRecorder::Event("elf path to " + std::to_string(Tx) + "," + std::to_string(Ty) + " in " +
                         std::to_string(TCount) + " steps");
    return false;
}

void Grid::FlyGrid() {
    auto* board = BubbleSpawner::Instance;
    BubbleObj* elf = board ? board->BubbleFlyObj.get() : nullptr;
    if (!elf || Twaypoints.empty()) {
        FindPath::bpath2 = false;
        return;
    }
    hx::GameObject* body = elf->gameObject;
    obj = body;
    if (!objS) {
        // The shadow runs a hair ahead of the elf along the same way; the elf turns towards it.
        auto* shadow = hx::Instantiate("elf_shadow", body->parent());
        shadow->transform.localPosition = body->transform.localPosition;
        shadow->SetActive(false);
        objS = shadow;
    }
    hx::GameObject* shadow = objS.get();
    shadow->transform.localPosition = body->transform.localPosition;
    shadow->SetActive(true);
    const float z = body->transform.localPosition.z;
    // Leftover moves of an earlier flight would pull against the new ones.
    hx::Tweens::Kill(shadow);
    hx::Tweens::Kill(body);
    hx::Sequence ahead, way;
    // Each waypoint adds 0.0001 s to the shadow's lead, 0.001 s after ten; Update reads the elf's
    // facing from that small gap. The elf's own z is kept.
    for (const hx::Vec3& w : Twaypoints) {
        ahead.Append(hx::Tweens::LocalMove(shadow, {w.x, w.y, z}, kShadowStepTime).SetEase(hx::Ease::Linear));
        way.Append(hx::Tweens::LocalMove(body, {w.x, w.y, z}, kStepTime).SetEase(hx::Ease::Linear));
    }
    ahead.SetTarget(shadow);
    hx::Ref<Grid> self(this);
    way.SetTarget(body).OnComplete([self] {
        if (Grid* g = self.get()) g->ResUpdate();
    });
    flying = true;
    if (Tx == 0) {
        // A way out at the top wins at once; the elf is still on its way.
        PassLevel::bWin = true;
        BoardRecorder::Event("won");
    }
    StartCoroutine(IEupMove(TCount * kShadowStepTime));
}

hx::Routine Grid::IEupMove(float /*t*/) {
    // A flight of five waypoints or more (5 * 0.11 = 0.55 s) is still under way when the camera
    // sets off; ResUpdate aims it again on landing.
    co_await hx::Wait(0.5f);
    if (auto* cam = MapMoveSpawner::Instance) {
        cam->BubbleFlyObjrow = Tx;
        cam->BubbleFlyObjcol = Ty;
        cam->MoveLevelUp();
    }
}

void Grid::Update() {
    if (!flying) return;
    hx::GameObject* body = obj.get();
    hx::GameObject* shadow = objS.get();
    if (!body || !shadow) return;
    auto* elf = body->GetComponent<BubbleObj>();
    hx::GameObject* figure = elf && elf->fx_flyobj_ ? elf->fx_flyobj_.get() : nullptr;
    auto* sk = figure ? figure->GetComponent<hx::SkeletonAnimation>() : nullptr;
    const float dx = shadow->transform.position().x - body->transform.position().x;
    // A gap this small, as on a straight climb, leaves the facing unchanged.
    if (sk && std::fabs(dx) > 0.001f) sk->SetFlipX(dx < 0);
}

void Grid::ResUpdate() {
    flying = false;
    if (auto* s = objS.get()) s->SetActive(false);
    auto* board = BubbleSpawner::Instance;
    BubbleObj* elf = board ? board->BubbleFlyObj.get() : nullptr;
    if (PassLevel::action) PassLevel::action->SwitchoverElfAni("idle", true);
    if (elf) {
        elf->mBubbleData.row = Tx;
        elf->mBubbleData.col = Ty;
    }
    if (auto* cam = MapMoveSpawner::Instance) {
        cam->BubbleFlyObjrow = Tx;
        cam->BubbleFlyObjcol = Ty;
        cam->MoveLevelUp();
    }
    BoardSound::Play("vo_elf_save" + std::to_string(hx::Random::Range(1, 3)));
    BoardRecorder::Event("elf rests at " + std::to_string(Tx) + "," + std::to_string(Ty));
    if (Tx > 0) {
        FindPath::bpath2 = false;
        if (!PassLevel::bWin) FindPath::bpath = false;
        return;
    }
    // Out at the top: the elf is free and the level is won.
    PassLevel::bWin = true;
    BoardRecorder::Event("elf escaped");
    if (PassLevel::action) {
        PassLevel::action->FlyOver();
        PassLevel::action->CreateFlyBubbleObj2();
    }
    BoardHud::HideFlyBg();
    FindPath::bpath2 = false;
}
