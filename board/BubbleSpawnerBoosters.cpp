// The booster side of the board: the boosters that act on the ready bubbles, the bucket powers given
// to the next shot, and the end of a won level — the board cleared out and the remaining shots fired
// off as fireworks, each worth more than the one before.
#include <algorithm>

#include "audio/MusicController.h"
#include "board/BoardHud.h"
#include "board/BoardRecorder.h"
#include "board/BoardShared.h"
#include "board/BoardSound.h"
#include "board/BubbleFall.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/LevelManager.h"
#include "board/PassLevel.h"
#include "board/PowerFx.h"
#include "board/ReadyBubble.h"
#include "board/RemoveController.h"
#include "data/DataManager.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "frame/CoroutineController.h"
#include "platform/Services.h"
#include "store/UserManager.h"

namespace {
// The seven flags cover the bucket powers and the booster powers alike; isCanUseDownSkill asks
// this of each ready slot.
bool CarriesPower(const BubbleObj* b) {
    return b->skillbing || b->skilldian || b->skillhuo || b->skillmu || b->skillzhadan || b->skilljiang ||
           b->skilljingling;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Boosters

hx::Routine BubbleSpawner::WhenDealt(int booster) {
    // Chosen before the level, a booster waits for the first deal.
    while (!initReady) co_await hx::Wait(0.1f);
    // Read after the wait, because before the first deal there may be no bubble in slot 1.
    // Boosters 4, 5 and 6 need one; 1 and 2 work without it, which is why the record below counts
    // them as applied either way.
    BubbleObj* r1 = ready_1.get();
    switch (booster) {
        case 1:
            useyanchangxian = true;
            break;
        case 2:
            // The slot count has to be 3 before initReadyBubble deals. A bubble still held by slot
            // 3 is destroyed and its reference cleared first, so the deal finds the slot empty.
            iReadyNum = 3;
            if (BubbleObj* b = ready_3.get()) hx::Destroy(b->gameObject);
            ready_3.Reset();
            initReadyBubble(true, false);
            break;
        case 4:
            if (r1) {
                BoardSound::Play("ui_target_item");
                r1->ChangeTo("BB", false);
            }
            break;
        case 5:
            // Set ahead of the slot check, so the flag is raised even if slot 1 turns out to be
            // empty.
            DataManager::Instance()->byaping = true;
            if (r1) {
                BoardSound::Play("item_use");
                r1->ChangeTo("JZ", false);
            }
            break;
        case 6:
            DataManager::Instance()->byaping = true;
            if (r1) {
                BoardSound::Play("ui_target_item");
                r1->ChangeTo("JL", false);
            }
            break;
        default:
            break;
    }
    BoardRecorder::Event("booster " + std::to_string(booster) +
                         (r1 || booster <= 2 ? " applied" : " found no bubble"));
}

// The number handed to WhenDealt is its switch case, not the number in the method's name:
// useSkill3 passes 4, useSkill1_in passes 5 and useSkill3_in passes 6.
void BubbleSpawner::useSkill1() {
    StartCoroutine(WhenDealt(1));
}
void BubbleSpawner::useSkill2() {
    StartCoroutine(WhenDealt(2));
}
void BubbleSpawner::useSkill3() {
    StartCoroutine(WhenDealt(4));
}
void BubbleSpawner::useSkill1_in() {
    StartCoroutine(WhenDealt(5));
}
void BubbleSpawner::useSkill3_in() {
    StartCoroutine(WhenDealt(6));
}

bool BubbleSpawner::isCanUseSkill() const {
    BubbleObj* r1 = ready_1.get();
    if (!r1) return false;
    auto* rb = r1->GetComponent<ReadyBubble>();
    // A slot-1 bubble without a ReadyBubble part cannot be in flight, so it counts as usable.
    return !rb || !rb->move;
}

bool BubbleSpawner::isCanUseDownSkill() const {
    for (const hx::Ref<BubbleObj>* slot : {&ready_3, &ready_2, &ready_1})
        if (BubbleObj* b = slot->get())
            if (CarriesPower(b)) return false;
    // Empty slots are skipped, so a launcher with no bubbles at all also answers true.
    return true;
}

bool BubbleSpawner::isCanUseGanSkill(int index) const {
    BubbleObj* r1 = ready_1.get();
    if (!r1) return true;
    // These three powers shut out every bucket. The four tested below shut out just the bucket
    // that gives the same one: a bubble with skillhuo refuses bucket 2 but still takes bucket 5.
    if (r1->skillzhadan || r1->skilljiang || r1->skilljingling) return false;
    switch (index) {
        case 1:
            return !r1->skilldian;
        case 2:
            return !r1->skillhuo;
        case 4:
            return !r1->skillmu;
        case 5:
            return !r1->skillbing;
        default:
            return true;
    }
}

void BubbleSpawner::ChangeToSkill(int ID, hx::GameObject* obj) {
    // There is no power for ID 3 or any other number. Such a call returns before the task counters
    // and events, so it leaves no trace.
    const char* key = ID == 1 ? "M" : ID == 2 ? "L" : ID == 4 ? "O" : ID == 5 ? "N" : nullptr;
    if (!key) return;
    auto* um = UserManager::Instance();
    um->SetPassTask("Gang" + std::to_string(ID), 1);
    um->SetPassTask1("UseGang", 1);
    Services::Get().Event("UseGang" + std::to_string(ID));
    if (BubbleObj* r1 = ready_1.get()) {
        r1->ChangeTo(key, false);
        // The bucket's power arrives at the launcher in a flash of its badge.
        if (obj && r1->gameObject->parent()) {
            // Made a child of the shot's own parent, so the shot's local position can be copied as
            // it is; z is shifted by -1 to keep the badge off the bubble's own plane. obj merely
            // switches the flash on or off, its position is not used.
            auto* fx = hx::Instantiate("gang_power_fx", r1->gameObject->parent());
            const hx::Vec3 p = r1->gameObject->transform.localPosition;
            fx->transform.localPosition = p + hx::Vec3{0, 0, -1};
            auto* sr = fx->AddComponent<hx::SpriteRenderer>();
            sr->sprite = hx::Resources::LoadSprite("Img/Bucket/badge_" + std::to_string(ID));
            sr->size = {0.6f, 0.6f};
            fx->transform.localScale = {0.4f, 0.4f, 1};
            hx::Tweens::Scale(fx, 1.6f, 0.6f).SetEase(hx::Ease::OutQuad);
            // The fade waits 0.3 s and lasts 0.3 s, so it ends together with the 0.6 s growth and
            // the object's removal.
            hx::Tweens::Fade(sr, 0, 0.3f).SetDelay(0.3f);
            hx::Destroy(fx, 0.6f);
        }
    }
    Services::Get().Event("LogGangUSE:" + std::to_string(ID));
}

// ---------------------------------------------------------------------------------------------
// End of a won level

hx::Vec3 BubbleSpawner::GetCenterPost(hx::Vec3 Start, hx::Vec3 End, float r, bool _bOrientation) {
    // M is the middle of the chord and D half of it; D is turned by 90 degrees and divided by r,
    // so a larger r gives a flatter arc and r must not be 0. From (0,0) to (2,0) with r = 5, M is
    // (1,0) and D is (1,0), which gives (1,-0.2), or (1,0.2) with _bOrientation. The result has z
    // = 0, so callers put their own z back.
    const hx::Vec2 M{(Start.x + End.x) / 2, (Start.y + End.y) / 2};
    const hx::Vec2 D{M.x - Start.x, M.y - Start.y};
    if (!_bOrientation) return {M.x + D.y / r, M.y - D.x / r, 0};
    return {M.x - D.y / r, M.y + D.x / r, 0};
}

void BubbleSpawner::WinFallBubble() {
    if (winFallStarted_) return;
    // Set before the coroutine starts, so a second call cannot begin another clear-out during the
    // first one's opening wait.
    winFallStarted_ = true;
    // The clear-out outlives the banner that starts it, so it runs on the scene-surviving runner.
    CoroutineController::Instance()->StartCoroutine(IEWinFallBubble());
}

hx::Routine BubbleSpawner::IEWinFallBubble() {
    // The runner keeps this coroutine going after the board is destroyed, so the reference has to
    // be tested after the wait, before any member is touched.
    hx::Ref<BubbleSpawner> self(this);
    co_await hx::Wait(0.1f);
    if (!self) co_return;
    if (SoundFireController::action) SoundFireController::action->stop();
    // The bubbles are gathered first and removed afterwards, because removal can change the child
    // list that would otherwise be walked at the same time.
    std::vector<BubbleObj*> all;
    if (BallParent)
        for (const auto& ch : BallParent->children())
            if (auto* b = ch->GetComponent<BubbleObj>()) all.push_back(b);
    BoardRecorder::Event("clear-out " + std::to_string(all.size()));
    for (BubbleObj* b : all) {
        if (b->isRemove) continue;
        // Both marks must be on the bubble before RemoveBubble runs, so that the removal can see
        // them.
        b->bwin100fen = true;
        b->isRemoveByDBHUO = true;
        b->RemoveBubble(false, 0, false, true);
    }
    // Whatever stayed (a chained bubble keeps its place) goes without a pop.
    if (BallParent) {
        std::vector<hx::GameObject*> rest;
        for (const auto& ch : BallParent->children()) rest.push_back(ch.get());
        for (hx::GameObject* g : rest) hx::Destroy(g);
    }
    if (auto* rc = RemoveController::Instance) {
        // The fall check comes after the cells have been cleared out, so it judges the emptied
        // board. The bonus shots follow last.
        rc->isFallBubbleCheck = true;
        rc->checkFall(true);
    }
    co_await GameOverShootBubble();
}

// Sends one bubble off with the current sideways index, then moves the index by 2. With sweep, the
// direction turns once the index has passed 4 or -4, tested before the value is used: 1, 3, 5, 3,
// 1 and so on down to -5 and up again. Without sweep, the index simply goes up by 2.
void BubbleSpawner::LaunchBonus(BubbleObj* b, bool sweep) {
    if (!b) return;
    if (sweep) {
        if (iiOverShootBubbleCountIndex > 4) biiOverShootBubbleCountIndexstate = false;
        if (iiOverShootBubbleCountIndex < -4) biiOverShootBubbleCountIndexstate = true;
    }
    const int v = iiOverShootBubbleCountIndex;
    b->GameOverShootBubble(v, iOverShootBubbleCount);
    ++iBonusLaunched;
    BoardRecorder::Event("bonus launch " + std::to_string(v));
    if (!sweep || biiOverShootBubbleCountIndexstate)
        iiOverShootBubbleCountIndex += 2;
    else
        iiOverShootBubbleCountIndex -= 2;
}

hx::Routine BubbleSpawner::GameOverShootBubble() {
    hx::Ref<BubbleSpawner> self(this);
    co_await hx::Wait(0.1f);
    if (!self) co_return;
    auto* lm = LevelManager::Instance();
    const int c = lm->iBubbleCount;
    // The count is saved before the loop runs it down. BubbleObj::GameOverShootBubble gets this
    // starting number with each launch, not the shots still left.
    iOverShootBubbleCount = c;
    iiOverShootBubbleCountIndex = -5;
    // Dare stages and boss levels have no bonus.
    if (lm->iNowSelectLevelIndex >= 10001) {
        if (PassLevel::action) PassLevel::action->StartCoroutine(PassLevel::action->IECheckWin());
        co_return;
    }
    const hx::Vec3 to = ready1 ? ready1->transform.localPosition : hx::Vec3{};
    // Slots 3 and 2 glide to the launcher for 0.2 s before they are launched, while the slot-1
    // bubble goes at once and so takes the first index, -5. Each slot is emptied beforehand, and
    // the shooting part is switched off so that it cannot act on a bubble that is leaving.
    for (hx::Ref<BubbleObj>* slot : {&ready_3, &ready_2}) {
        BubbleObj* b = slot->get();
        slot->Reset();
        if (!b) continue;
        if (auto* rb = b->GetComponent<ReadyBubble>()) rb->SetEnabled(false);
        const hx::Vec3 from = b->gameObject->transform.localPosition;
        const hx::Vec3 end{to.x, to.y, from.z};
        hx::Vec3 mid = GetCenterPost(from, end, 5, false);
        mid.z = from.z;
        hx::Ref<BubbleObj> ref(b);
        hx::Tweens::Path(b->gameObject, {mid, end}, 0.2f, true)
            .SetEase(hx::Ease::Linear)
            .OnComplete([this, ref] {
                // The bubble may be destroyed during the glide; the reference then yields null and
                // nothing is launched.
                if (BubbleObj* r = ref.get()) LaunchBonus(r, false);
            });
    }
    if (BubbleObj* b = ready_1.get()) {
        ready_1.Reset();
        if (auto* rb = b->GetComponent<ReadyBubble>()) rb->SetEnabled(false);
        LaunchBonus(b, false);
    }
    BoardSound::Play("FireworksShoot");
    lm->iBubbleCountOver = c;
    // moveani closes bmoveaniState and its arc opens it again, so one extra bubble at a time is on
    // its way to the launcher. The board is tested first in the condition, since it may have gone
    // during the frame just waited.
    while (self && lm->iBubbleCount > 0) {
        if (bmoveaniState) moveani();
        co_await hx::NextFrame();
    }
    if (!self) co_return;
    BoardRecorder::Event("bonus done " + std::to_string(iBonusLaunched));
    if (PassLevel::action) PassLevel::action->StartCoroutine(PassLevel::action->IECheckWin());
}

void BubbleSpawner::moveani() {
    bmoveaniState = false;
    BoardSound::Play("b_shoot");
    auto* lm = LevelManager::Instance();
    // Takes the shot off the count up front; the loop in GameOverShootBubble depends on this to
    // end.
    lm->CutBubble();
    const auto& table = lm->gemSpawnChance;
    // The draw picks an entry by index and reads nothing but its key. An empty table falls back to
    // "A".
    const std::string key =
        table.empty() ? "A" : table[hx::Random::Range(0, static_cast<int>(table.size()) - 1)].key;
    BubbleObj* b = createReadyBall(ready2 ? ready2->transform.localPosition : hx::Vec3{});
    b->InitData({key, -1, -1, 1, 0}, true, false);
    if (auto* rb = b->GetComponent<ReadyBubble>()) rb->SetEnabled(false);
    hx::GameObject* go = b->gameObject;
    // The steps add up to 0.01 + 0.01 + 0.03 = 0.05 s, the length of the arc below, so the bubble
    // reaches full size as it arrives.
    hx::Sequence grow;
    grow.Append(hx::Tweens::Scale(go, 0.7f, 0.01f).SetEase(hx::Ease::InOutSine))
        .AppendInterval(0.01f)
        .Append(hx::Tweens::Scale(go, 1.0f, 0.03f).SetEase(hx::Ease::OutSine))
        .SetTarget(go);
    const hx::Vec3 from = go->transform.localPosition;
    const hx::Vec3 to = ready1 ? ready1->transform.localPosition : hx::Vec3{};
    const hx::Vec3 end{to.x, to.y, from.z};
    hx::Vec3 mid = GetCenterPost(from, end, 5, false);
    mid.z = from.z;
    hx::Ref<BubbleObj> ref(b);
    hx::Tweens::Path(go, {mid, end}, 0.05f, true).SetEase(hx::Ease::Linear).OnComplete([this, ref] {
        // Opened before the bubble is looked up, so the loop goes on even if this bubble has been
        // destroyed.
        bmoveaniState = true;
        if (BubbleObj* r = ref.get()) LaunchBonus(r, true);
    });
}

// ---------------------------------------------------------------------------------------------
// A bonus bubble in the air

void BubbleObj::GameOverShootBubble(int v, int c) {
    auto* board = BubbleSpawner::Instance;
    isFall = true;
    // Ends the glide and growth tweens, which would otherwise keep moving the bubble against its
    // falling body.
    hx::Tweens::Kill(gameObject);
    if (board && board->FallParent) gameObject->SetParent(board->FallParent.get(), true);
    gameObject->layer = kLayerFalling;
    hx::Vec2 push{static_cast<float>(v), 12};
    // With fewer than three shots the sweep would not get beyond its first, leftward values, so
    // the sideways push is drawn instead. The difference of two draws centres on 0: 1 and 3 give
    // -2.
    if (c < 3) {
        const int r1 = hx::Random::Range(0, 4);
        const int r2 = hx::Random::Range(0, 4);
        push.x = static_cast<float>(r1 - r2);
    }
    StartFallingBody(push);
    // Hundredths of a second until the pop; a draw of 45 gives 0.45 s.
    const int k = hx::Random::Range(20, 89);
    StartCoroutine(IEDesc(k / 100.0f));
}

hx::Routine BubbleObj::IEDesc(float after) {
    co_await hx::Wait(after);
    auto* lm = LevelManager::Instance();
    BoardHud::ShowScore(lm->ijiesuanScore, this, false, true, 0.1f, false);
    BoardRecorder::Event("bonus pop " + std::to_string(lm->ijiesuanScore));
    // The shared score is raised after it has been shown, so the next bubble to pop is worth 1000
    // more, up to the cap: 9500 becomes 9999, not 10500.
    lm->ijiesuanScore = std::min(9999, lm->ijiesuanScore + 1000);
    const hx::Vec3 at = gameObject->transform.position();
    auto* fx = PowerFx::Burst(at, "Img/Fx/explosion", 1.63f, 1.4f, hx::Color::White(), 0.4f, 1.4f);
    fx->name = "fx_end_pop_boom";
    PowerFx::Sparks(at, "Img/Fx/firework", 6, 1.0f, 1.2f);
    co_await hx::Wait(0.03f);
    // The picture is hidden shortly after the burst appears, while the object itself stays another
    // 1.6 s before it is destroyed.
    if (auto* pic = img.get()) pic->SetActive(false);
    co_await hx::Wait(1.6f);
    hx::Destroy(gameObject);
}
