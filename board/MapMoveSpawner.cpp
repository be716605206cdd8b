/*
 * Slides the camera vertically so the lowest bubbles stay in view, with one tween at a time
 * towards a computed height. MoveMap works out that height in lineY, and quickMove reuses it to
 * hurry a pan. MoveCamera goes to a removal first, then returns through MoveCameraEnd and a wait
 * to MoveMap(true). Starting a move in MoveMap or MoveCamera clears isMoveEnd; MoveEnd or MoveEnd2
 * sets it again and calls RemoveController.
 */
#include "board/MapMoveSpawner.h"

#include <cmath>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/RemoveController.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Render.h"
#include "engine/Tween.h"

hx::GameObject* MapMoveSpawner::CameraObject() const {
    return hx::Camera::main ? hx::Camera::main->gameObject : nullptr;
}

void MapMoveSpawner::MoveMap(bool isFallBubble) {
    auto* spawner = BubbleSpawner::Instance;
    hx::GameObject* cam = CameraObject();
    if (!spawner || !cam) return;
    lowrow = 0;
    lineY = std::numeric_limits<float>::max();
    int r = 0;
    if (auto* balls = spawner->BallParent.get()) {
        for (const auto& child : balls->children()) {
            auto* b = child->GetComponent<BubbleObj>();
            if (!b || child->destroyed()) continue;
            if (child->transform.position().y < lineY) {
                const int row = b->mBubbleData.row;
                const int col = b->mBubbleData.col;
                if (!BubbleSpawner::IsValidPos(row, col)) continue;
                // The live position picks the bubble, but the height comes from its cell's anchor,
                // so a bubble pushed out of place does not shift the view.
                lineY = spawner->AnchorPos(row, col).y;
                r = row;
                if (r > lowrow) lowrow = r;
            }
        }
    }
    const bool elfWalk = spawner->BubbleFlyObj && RemoveController::bwhileturestart;
    // During elfWalk the view stays within six rows below BubbleFlyObjrow: with that row at 10 and
    // lowrow at 20 it aims at row 16; with lowrow at 15 it keeps the lowest bubble.
    if (elfWalk && BubbleFlyObjrow != -1 && BubbleFlyObjrow + 6 < lowrow)
        lineY = spawner->AnchorPos(BubbleFlyObjrow + 6, BubbleFlyObjcol).y;
    if (!elfWalk) {
        // An empty board also lands here, because r is still 0, and this replaces the float
        // maximum left in lineY.
        if (r < 11) lineY = 0.64f;
    } else if (BubbleFlyObjrow != -1 && BubbleFlyObjrow < 7) {
        lineY = 0.64f;
    }

    const hx::Vec3 camPos = cam->transform.position();
    if (camPos.y != lineY) {
        if (lineY != 0.64f) lineY -= 0.227f;
        const hx::Vec3 target{camPos.x, lineY, camPos.z};
        const float d = hx::Vec3::Distance(camPos, target);
        // A move of 0.6 units takes 0.3 s and one of 3 units takes 1 s; the isFallBubble move
        // ignores this and takes 0.5 s.
        const float duration = d <= 0.69f ? d * 0.5f : d / 3;
        isMoveEnd = false;
        hx::Tweens::Kill(cam);
        if (!isFallBubble)
            hx::Tweens::Move(cam, target, duration).OnComplete([this] { MoveEnd(); });
        else
            hx::Tweens::Move(cam, target, 0.5f).OnComplete([this] { MoveEnd2(); });
        isHaveElf = false;
        if (auto* balls = spawner->BallParent.get())
            for (const auto& child : balls->children()) {
                auto* b = child->GetComponent<BubbleObj>();
                if (!b) continue;
                const int a = b->Attributes();
                // Measured from the height the camera is heading for, not from where it is now.
                if ((a == 100 || a == 101) && child->transform.position().y < lineY + 5.5f) {
                    isHaveElf = true;
                    break;
                }
            }
    } else if (RemoveController::Instance) {
        // No tween starts on this path, so no completion callback would make this call.
        RemoveController::Instance->Playzhizhu();
    }
}

void MapMoveSpawner::MoveEnd() {
    isMoveEnd = true;
    if (RemoveController::Instance) RemoveController::Instance->Playzhizhu();
}

void MapMoveSpawner::MoveEnd2() {
    isMoveEnd = true;
    if (RemoveController::Instance) {
        RemoveController::Instance->Playzhizhu();
        RemoveController::Instance->isFallBubbleCheck = true;
    }
}

void MapMoveSpawner::MoveCameraEnd() {
    StartCoroutine(AfterMoveCamera());
}

hx::Routine MapMoveSpawner::AfterMoveCamera() {
    co_await hx::Wait(0.5f);
    // delayTime is read after the first half second, so a value set during that wait still counts.
    co_await hx::Wait(delayTime);
    MoveMap(true);
}

void MapMoveSpawner::MoveCamera(float posY) {
    hx::GameObject* cam = CameraObject();
    const float target = posY - 4;
    if (cam && target < 0.64f) {
        isMoveEnd = false;
        const hx::Vec3 p = cam->transform.position();
        hx::Tweens::Kill(cam);
        hx::Tweens::Move(cam, {p.x, target, p.z}, GetTime(target)).OnComplete([this] { MoveCameraEnd(); });
    } else {
        // For posY of 4.64 or more the target is not below the resting height, so the end step
        // runs at once without a pan.
        MoveEnd2();
    }
}

float MapMoveSpawner::GetTime(float y) const {
    hx::GameObject* cam = CameraObject();
    if (!cam) return 0;
    const hx::Vec3 p = cam->transform.position();
    return hx::Vec3::Distance(p, {p.x, y, p.z}) / 10;
}

void MapMoveSpawner::quickMove() {
    if (auto* c = hx::Camera::main) {
        const hx::Vec2 world = c->ScreenToWorldPoint(hx::Input::mousePosition());
        if (hx::Collider2D* hit = hx::Physics2D::OverlapPoint(world))
            if (hit->gameObject->name == "PauseBtn") return;
    }
    if (isQuick) return;
    hx::GameObject* cam = CameraObject();
    if (!cam) return;
    isQuick = true;
    hx::Tweens::Kill(cam);
    const hx::Vec3 p = cam->transform.position();
    // lineY must already hold a real height from MoveMap, since it starts at the float maximum.
    const hx::Vec3 target{p.x, lineY, p.z};
    hx::Tweens::Move(cam, target, hx::Vec3::Distance(p, target) / 10).OnComplete([this] { MoveEnd(); });
}
