/*
 * Draws the aiming guide while the player holds a touch. Each pass of Update turns the touch into
 * a direction from the launcher, walks a ray in small steps, folds it between the walls and lays
 * dots along it until it meets a bubble; the cell where the shot would land can get a tip marker.
 * The board bubbles are cached in gameobj between passes and dropped on release or when the shot's
 * type changes. Start must have built the dots first. Releasing or aiming too low hides the guide
 * and ends the shooter's ready pose.
 */
#include "board/DrawLine.h"

#include <cmath>

#include "board/BoardUi.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/FindPath.h"
#include "board/LevelManager.h"
#include "board/MapMoveSpawner.h"
#include "board/PassLevel.h"
#include "data/DataManager.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Time.h"

// Shared with the landing decision (ReadyBubble.cpp): the cell a touch of (r, c) leads to.
Cell DirectionOverride(BubbleSpawner* board, int r, int c, hx::Vec2 from, hx::Vec2 hit);

void DrawLine::Start() {
    pointers.clear();
    // The dots are made once and then switched on and off. They get no picture here; Update sets
    // it to match the shot.
    for (int k = 0; k < kDots; ++k) {
        auto* dot = hx::Instantiate("pointer" + std::to_string(k), gameObject);
        auto* sr = dot->AddComponent<hx::SpriteRenderer>();
        sr->size = {0.2f, 0.2f};
        dot->SetActive(false);
        pointers.push_back(dot);
    }
    if (!tipPoint) {
        auto* tip = hx::Instantiate("tipPoint", gameObject);
        auto* sr = tip->AddComponent<hx::SpriteRenderer>();
        sr->sprite = hx::Resources::LoadSprite("Img/pointer/tip");
        sr->size = {0.64f, 0.64f};
        tip->SetActive(false);
        tipPoint = tip;
    }
}

int DrawLine::VisibleDots() const {
    int n = 0;
    for (const auto& p : pointers)
        if (p && p->activeSelf()) ++n;
    return n;
}

bool DrawLine::TipVisible() const {
    return tipPoint && tipPoint->activeSelf();
}

void DrawLine::HideAll() {
    for (auto& p : pointers)
        if (p) p->SetActive(false);
    if (tipPoint) tipPoint->SetActive(false);
}

// Does nothing unless a ready pose is running, so repeated calls cancel it once.
void DrawLine::Leave() {
    if (isReadyAnim) {
        isDownAnim = true;
        isReadyAnim = false;
        if (PassLevel::action) PassLevel::action->CancelFireBubble();
    }
}

void DrawLine::SetDot(int k, hx::Vec3 at) {
    if (k < 0 || k >= static_cast<int>(pointers.size()) || !pointers[k]) return;
    pointers[k]->SetActive(true);
    pointers[k]->transform.SetPosition(hx::Vec3{at.x, at.y, -25});
}

void DrawLine::Update() {
    auto* board = BubbleSpawner::Instance;
    auto* lm = LevelManager::Instance();
    if (!board) return;
    if (BoardUi::AnyWindowOpen() || !lm->CheckBubble()) return;
    if (style.panelStops ? BoardUi::BlockingPanelOnTop() : DataManager::Instance()->bUiIsOpen) return;
    // While the flying elf's way is prepared or flown no aim is shown.
    if (style.panelStops && (FindPath::bpath2 || FindPath::bpath)) return;

    if (hx::Input::GetMouseButtonUp()) {
        HideAll();
        gameobj.clear();
        Leave();
        return;
    }
    // Limits the tracing to one pass per 0.01 s of game time while the touch is held.
    if (!hx::Input::GetMouseButton() || hx::Time::time - time <= 0.01) return;
    time = hx::Time::time;
    auto* cam = MapMoveSpawner::Instance;
    // No aim while bubbles are still being removed, the camera is moving or the first deal is
    // pending, since the positions would not hold.
    if ((board->RemoveParent && board->RemoveParent->ChildCount() > 0) || (cam && !cam->isMoveEnd) ||
        !board->initReady)
        return;

    BubbleObj* shot = board->ready_1.get();
    // An empty slot 1 counts as type 0. Types 1 to 5 have a dot picture of their own; anything
    // else uses pointer0 at a smaller size.
    const int t = shot ? shot->mType : 0;
    if (t != colorindex) {
        colorindex = t;
        const std::string pic =
            t >= 1 && t < 6 ? "Img/pointer/pointer" + std::to_string(t) : "Img/pointer/pointer0";
        auto sprite = hx::Resources::LoadSprite(pic);
        const float size = t >= 1 && t < 6 ? 0.26f : 0.18f;
        for (auto& p : pointers)
            if (p)
                if (auto* sr = p->GetComponent<hx::SpriteRenderer>()) {
                    sr->sprite = sprite;
                    sr->size = {size, size};
                }
        gameobj.clear();
    }
    if (gameobj.empty()) {
        const int lowrow = cam ? cam->lowrow : 0;
        for (int r = BubbleSpawner::rows - 1; r >= 0; --r) {
            // Rows are collected from the highest number down, stopping 13 above lowrow. With
            // lowrow at 40, row 27 is the last one taken and row 26 ends this pass, so the ray is
            // traced from the next pass on.
            if (r < lowrow - 13) return;
            for (int c = 0; c < BubbleSpawner::cols - (r % 2); ++c)
                if (BubbleObj* b = board->At(r, c))
                    if (!b->isFall) gameobj.push_back(b);
        }
    }

    const hx::Camera* camera = hx::Camera::main;
    hx::GameObject* origin = readyBubbleParent.get();
    if (!camera || !origin) return;
    hx::Vec2 touch = hx::Input::mousePosition();
    touch.x += style.aimOffsetX;
    const hx::Vec2 from = camera->WorldToScreenPoint(origin->transform.position().xy());
    const hx::Vec2 d = (touch - from).Normalized();
    direction = {d.x, d.y, 0};
    // A y of 0.3 in a unit vector is about 17 degrees above the horizontal; flatter aims are
    // refused, as are a paused game and a touch in the top 5% of the screen.
    if (!(direction.y >= 0.3f && hx::Time::timeScale > 0 && touch.y / hx::Input::kScreenHeight <= 0.95f)) {
        HideAll();
        Leave();
        return;
    }
    if (!isReadyAnim) {
        isReadyAnim = true;
        isDownAnim = false;
        if (PassLevel::action) PassLevel::action->BubbleReady();
    }

    struct Pos {
        hx::Vec2 p;
        BubbleObj* b;
    };
    // Positions are read once per pass, since each step compares against the whole list, and
    // destroyed bubbles drop out here. remembered points into this vector, so it must not change
    // during the walk.
    std::vector<Pos> cands;
    cands.reserve(gameobj.size());
    for (auto& ref : gameobj)
        if (BubbleObj* b = ref.get()) cands.push_back({b->gameObject->transform.position().xy(), b});

    if (tipPoint) tipPoint->SetActive(false);
    hx::Vec3 P = origin->transform.position();
    P.z = 0;
    hx::Vec2 prev = BubbleSpawner::MoveToPos(P).xy();
    hx::Vec2 prevAtHit = prev;
    const Pos* remembered = nullptr;
    int lastDot = -1;
    const int maxSteps = 10 * kDots * (style.dotEvery == 1 ? 1 : 1);
    for (int i = 0; i < maxSteps; ++i) {
        const hx::Vec2 before = prev;
        // P runs on in a straight line and is never folded itself; M is the folded point. A bounce
        // therefore needs no change of direction.
        P = P + direction * style.step;
        const hx::Vec3 M = BubbleSpawner::MoveToPos(P);
        prev = M.xy();
        bool hit = false;
        for (const Pos& c : cands) {
            float reach = style.hitDistance;
            if (style.wallHits) {
                const int r = c.b->mBubbleData.row, col = c.b->mBubbleData.col;
                // Odd rows have ten cells, so columns 0 and 9 are their ends. Close to a wall
                // these two use a reach of 0.6 in place of the style's.
                if ((M.x < -3.2f && r % 2 == 1 && col == 0) || (M.x > 3.2f && r % 2 == 1 && col == 9))
                    reach = 0.6f;
            }
            if (hx::Vec2::Distance(c.p, M.xy()) >= reach) continue;
            remembered = &c;
            prevAtHit = before;
            // A bubble with Attributes() 3 is remembered but lets the ray through. If several are
            // in reach, the last in list order is kept.
            if (c.b->Attributes() != 3) hit = true;
        }
        if (hit) break;
        // P.x is the unfolded distance, so it keeps growing over bounces and this limit ends the
        // line. Booster 1 sets useyanchangxian, which lifts it.
        if (!board->useyanchangxian && std::fabs(P.x) > style.wallLimit) break;
        // With dotEvery = 3, steps 0, 3 and 6 place dots 0, 1 and 2.
        if (i % style.dotEvery == 0 && i / style.dotEvery < kDots) {
            const int k = i / style.dotEvery;
            // index runs from 0 to 49 over successive passes, moving the dots forward by up to
            // 0.49 units before they jump back, so the line seems to flow.
            SetDot(k, BubbleSpawner::MoveToPos(P + direction / 100 * static_cast<float>(index)));
            lastDot = k;
        }
    }
    if (style.tip && remembered && tipPoint) {
        const Cell o = DirectionOverride(board, remembered->b->mBubbleData.row,
                                         remembered->b->mBubbleData.col, prevAtHit, remembered->p);
        // A negative row means there is no cell to land in, and the tip stays hidden.
        if (o.row >= 0) {
            const hx::Vec2 a = board->AnchorPos(o.row, o.col);
            tipPoint->SetActive(true);
            tipPoint->transform.SetPosition(hx::Vec3{a.x, a.y, -24});
            endpos = {a.x, a.y, -24};
        }
    }
    // Hides the last dot placed as well as those beyond it: with lastDot = 6, dots 0 to 5 stay. If
    // none was placed, all are hidden.
    for (int k = std::max(lastDot, 0); k < static_cast<int>(pointers.size()); ++k)
        if (pointers[k] && (k >= lastDot)) pointers[k]->SetActive(false);
    index = (index + 1) % 50;
}
