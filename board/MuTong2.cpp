/*
 * Turns a finger lifted over a bucket into one of two actions: spending its charge on the next
 * shot, or opening the panel that offers one. Update does the hit test in world space; Release
 * then checks the board, the play and the bucket before it acts.
 */
#include "board/MuTong2.h"

#include "board/BoardRecorder.h"
#include "board/BoardSound.h"
#include "board/BoardUi.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/LevelManager.h"
#include "board/MapMoveSpawner.h"
#include "board/MuTong.h"
#include "board/PassLevel.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Render.h"
#include "platform/Services.h"

void MuTong2::Update() {
    if (!hx::Input::GetMouseButtonUp()) return;
    const hx::Camera* cam = hx::Camera::main;
    auto* area = GetComponent<hx::Collider2D>();
    if (!cam || !area) return;
    if (!area->OverlapPoint(cam->ScreenToWorldPoint(hx::Input::mousePosition()))) return;
    Release();
}

void MuTong2::Release() {
    MuTong* mt = bucket.get();
    auto* board = BubbleSpawner::Instance;
    auto* cam = MapMoveSpawner::Instance;
    if (!mt || !board) return;
    // Only while nothing on the board moves.
    if (board->RemoveParent && board->RemoveParent->ChildCount() > 0) return;
    if (board->isReadyMove || (cam && !cam->isMoveEnd) || !board->ready_1 || !PassLevel::bGameStart) return;
    if (!mt->isSkill) return;
    auto* lm = LevelManager::Instance();
    // A charged bucket the board refuses right now falls through to the end: the offer below
    // requires an uncharged one, so the tap does nothing.
    if (mt->Charged() && board->isCanUseGanSkill(mutongindex)) {
        mt->UseSkill();
        Services::Get().Event("usegang:" + std::to_string(lm->iNowSelectLevelIndex) + ":" +
                              std::to_string(mutongindex));
        BoardSound::Play("skill_use");
        BoardRecorder::Event("bucket " + std::to_string(mutongindex) + " used");
        board->ChangeToSkill(mutongindex, mt->gameObject);
        return;
    }
    if (!mt->Charged() && board->isCanUseSkill() && !BoardUi::AnyWindowOpen()) {
        // The bucket is noted before the panel opens; after the win it is noted but no panel
        // follows.
        board->buyskillGang = mt;
        if (!PassLevel::bWin) BoardUi::OpenPanel(UIPanelType::BuyGangUI);
    }
}
