/*
 * Keeps the goal count of a level and drives what follows from it. A freed elf is counted twice:
 * Fly counts the release and may set bWin, and when the flight ends DescObj and UpdateMubiao count
 * the arrival and start FlyOver, which runs once. IECheckWin comes later, waits briefly for the
 * board to settle and picks the result, leaving its name in sResult. Shot changes and bucket
 * charges use the same pattern of a picture flying under the camera, whose arrival triggers the
 * next step. The girl's reactions go through Girl, which also restarts the idle count.
 */
#include "board/PassLevel.h"

#include <algorithm>
#include <string>

#include "audio/MusicController.h"
#include "board/BoardHud.h"
#include "board/BoardRecorder.h"
#include "board/BoardSound.h"
#include "board/BoardUi.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/LevelManager.h"
#include "board/MuTong.h"
#include "board/PowerFx.h"
#include "data/DataManager.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/Tween.h"
#include "frame/GameSceneManager.h"
#include "frame/InitGame.h"
#include "hud/TipWinPanel.h"
#include "store/TestScript.h"
#include "store/UserManager.h"
#include "ui/UiHooks.h"

namespace {

bool IsDare(int id) {
    // DareNext builds these ids as 10000 plus a stage number, so stage 7 is 10007 and falls in
    // this range.
    return id >= 10001 && id <= 19999;
}

hx::Camera* Cam() {
    return hx::Camera::main;
}

// World point to the camera's own frame (the elves and the shot copies fly under the camera, so
// they reach the goal icon and the counter however the camera moves meanwhile).
hx::Vec3 ToCamera(hx::Vec3 world) {
    hx::Camera* c = Cam();
    if (!c) return world;
    const hx::Vec2 p = c->transform->InverseTransformPoint(world.xy());
    return {p.x, p.y, -50};
}

hx::GameObject* Figure(hx::GameObject* parent, const std::string& name, const std::string& file,
                       const std::string& anim, bool loop) {
    auto* go = hx::Instantiate(name, parent);
    auto* sk = go->AddComponent<hx::SkeletonAnimation>();
    // A skeleton that fails to load still yields an object, so the flight runs and the elf is
    // counted even without a picture.
    if (sk->Load(file)) sk->Play(anim, loop);
    return go;
}

hx::GameObject* Picture(hx::GameObject* parent, const std::string& name, const std::string& picture,
                        float size) {
    auto* go = hx::Instantiate(name, parent);
    auto* sr = go->AddComponent<hx::SpriteRenderer>();
    sr->sprite = hx::Resources::LoadSprite(picture);
    sr->size = {size, size};
    return go;
}

}  // namespace

void PassLevel::Awake() {
    action = this;
    // Every level scene starts unplayed: the ready banner opens play, the goal decides the win.
    bWin = false;
    // Both flags are static and outlive the scene, so without this reset a new level would start
    // with the values of the last one.
    bGameStart = false;
    InitMubiao();
}

void PassLevel::Start() {
    StartCoroutine(IdleWatch());
}

void PassLevel::OnDestroy() {
    // A newer scene may already have put its own referee here; the check keeps the old one from
    // clearing that pointer.
    if (action == this) action = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Goal

void PassLevel::InitMubiao() {
    // Sets the goal and clears the win, but leaves the release and arrival counters alone; those
    // start at zero with the component.
    auto* lm = LevelManager::Instance();
    bWin = false;
    iMubiaoSum = lm->iLevelCount;
    iMubiaoType = lm->iLevelType;
    if (hx::Text* t = mubiaoCountText.get()) {
        t->text = "0/" + std::to_string(iMubiaoSum);
        // A one-digit goal is a shorter text: it sits 20 units further left, next to the icon.
        t->gameObject->transform.localPosition.x = iMubiaoSum < 10 ? -20.f : 0.f;
    }
    if (auto* icon = mibiaoIconObj.get())
        if (auto* img = icon->GetComponent<hx::Image>()) {
            const bool small = iMubiaoType == 1;
            img->sprite = hx::Resources::LoadSprite(small ? "Img/gameui/game_icon_elf_1"
                                                          : "Img/gameui/game_icon_elf_2");
            img->size = small ? hx::Vec2{54, 58} : hx::Vec2{66, 62};
        }
}

void PassLevel::CreateFlyBubbleObj(BubbleObj* obj, int attributes) {
    BoardSound::Play("ui_save");
    BoardSound::Play("vo_elf_save" + std::to_string(hx::Random::Range(1, 3)));
    bThisOnePlayAni = true;
    hx::GameObject* layer = FlyFatherObj.get();
    hx::Vec3 start = obj ? ToCamera(obj->gameObject->transform.position()) : hx::Vec3{0, 0, -50};
    const hx::Vec3 target = FlyToObj ? FlyToObj->transform.localPosition : hx::Vec3{3.1f, 6.0f, -50};
    // The elf starts slightly below its bubble and 0.2 towards the icon's side: from x = 0 with
    // the icon at 3.1 it starts at 0.2. Without an obj it starts from the middle of the camera.
    start.y -= 0.2f;
    start.x += target.x >= start.x ? 0.2f : -0.2f;
    const bool big = attributes == 101;
    auto* figure =
        Figure(layer, "BallFlyObj", big ? "Data/Anim/elf_big" : "Data/Anim/elf_small", "elf_shake", true);
    figure->transform.localPosition = start;
    // Small elves pop out at half size, swell and settle; big ones come out large and shrink.
    if (!big) {
        figure->transform.localScale = {0.5f, 0.5f, 1};
        // The two steps take 0.3 s each, so a small elf has settled just as the 0.6 s delay set in
        // Fly runs out. A big one needs 1.5 s and is still shrinking during the first part of its
        // flight.
        hx::Sequence s;
        s.Append(hx::Tweens::Scale(figure, 2.0f, 0.3f).SetEase(hx::Ease::OutQuad))
            .Append(hx::Tweens::Scale(figure, 1.0f, 0.3f).SetEase(hx::Ease::InOutSine))
            .SetTarget(figure);
    } else {
        figure->transform.localScale = {2, 2, 1};
        hx::Tweens::Scale(figure, 1.0f, 1.5f).SetEase(hx::Ease::OutSine);
    }
    BoardRecorder::Event("elf freed");
    Fly(figure);
}

void PassLevel::Fly(hx::GameObject* figure) {
    ++iNowMubiaoTmpCount;
    BoardHud::RefreshInfo();
    // Equality makes this fire at a single release: with a goal of 10 it is the tenth, and an
    // eleventh elf goes past it. The test on bWin keeps a level that is already won from being won
    // again.
    if (iNowMubiaoTmpCount == iMubiaoSum && !bWin) {
        // The last elf wins the level now, while it and the others are still on their way.
        bWin = true;
        BoardSound::Play("FireworkBurst");
        BoardSound::Play("ui_game_complete");
        BoardRecorder::Event("won");
        StartCoroutine(Celebrate());
        // Refreshed again because bWin has changed since the call above.
        BoardHud::RefreshInfo();
    }
    FlyToIcon(figure, 0.6f, false);
}

void PassLevel::FlyToIcon(hx::GameObject* figure, float delay, bool flyLevel) {
    if (!figure) return;
    const hx::Vec3 from = figure->transform.localPosition;
    // The icon anchor's local position is used unconverted as a target for the figure, so the
    // anchor and the flight layer have to share the camera's frame. The z of the figure is kept,
    // so it does not change depth on the way.
    hx::Vec3 to = FlyToObj ? FlyToObj->transform.localPosition : hx::Vec3{3.1f, 6.0f, -50};
    to.z = from.z;
    // The way bends out to the side and comes in to the icon from below.
    hx::Vec3 bend = BubbleSpawner::GetCenterPost(from, to, 2.5f, from.x > to.x);
    bend.z = from.z;
    // Longer ways take a little longer: a distance of 7.5 gives 0.9 + 0.3 = 1.2 s.
    const float d = 0.9f + 0.04f * hx::Vec2::Distance(from.xy(), to.xy());
    hx::Ref<hx::GameObject> ref(figure);
    hx::Tweens::Path(figure, {bend, to}, d, true)
        .SetDelay(delay)
        .SetEase(hx::Ease::InOutSine)
        .OnComplete([this, ref, flyLevel] {
            // The figure may be gone by the time the path ends; then this arrival is not counted.
            if (hx::GameObject* f = ref.get()) {
                if (flyLevel)
                    DescObj2_flyLevel(f);
                else
                    DescObj(f);
            }
        });
    hx::Tweens::PunchScale(figure, {0.25f, 0.25f, 0}, delay + d, 3, 0.5f);
}

void PassLevel::DescObj(hx::GameObject* figure) {
    UpdateMubiao();
    if (auto* icon = mibiaoIconObj.get()) hx::Tweens::PunchScale(icon, {0.4f, 0.4f, 0}, 0.5f);
    Girl("happy2");
    // Read after UpdateMubiao, so this elf is included and the last arrival leaves out the voice
    // line. If that call started the win, the happy2 above has no effect, because Girl then lets
    // only happy1 through.
    const bool last = iNowMubiaoCount >= iMubiaoSum;
    if (!last && hx::Random::Range(1, 100) <= DataManager::Instance()->ivo_role_save)
        BoardSound::Play("vo_role_save");
    if (FlyToObj) PowerFx::Sparks(FlyToObj->transform.position(), "Img/Fx/star_particle", 8, 3.0f, 0.9f);
    BoardSound::Play("ui_collect");
    if (figure) hx::Destroy(figure);
}

void PassLevel::UpdateMubiao() {
    ++iNowMubiaoCount;
    hx::Text* t = mubiaoCountText.get();
    if (t) t->text = std::to_string(iNowMubiaoCount) + "/" + std::to_string(iMubiaoSum);
    // The first arrival after the last release is enough. With a goal of 10 and elves 9 and 10
    // both in the air, the ninth to land turns 9/10 into 10/10 and starts the win without waiting
    // for the tenth.
    if (iNowMubiaoCount >= iMubiaoSum || iNowMubiaoTmpCount >= iMubiaoSum || bWin) {
        if (t) t->text = std::to_string(iMubiaoSum) + "/" + std::to_string(iMubiaoSum);
        FlyOver();
    }
}

void PassLevel::FlyOver() {
    // The later elves of a won level arrive too; the win itself runs once.
    if (bFlyOver_) return;
    bFlyOver_ = true;
    Girl("happy1", true);
    BoardRecorder::Event("win sequence");
    auto* lm = LevelManager::Instance();
    // Dare stages have no banner, so the clear-out is started directly and the rest is skipped.
    if (IsDare(lm->iNowSelectLevelIndex)) {
        if (BubbleSpawner::Instance) BubbleSpawner::Instance->WinFallBubble();
        return;
    }
    TipWinPanel::RegisterTemplate();
    BoardUi::OpenPanel(UIPanelType::TipWin);
    BoardHud::WinCombo();
    if (MusicController::action) MusicController::action->BG_Win_play();
    // Without its banner nothing would start the clear-out.
    if (!TipWinPanel::action && BubbleSpawner::Instance) BubbleSpawner::Instance->WinFallBubble();
}

void PassLevel::BossDefeated() {
    // A boss level is won without an elf in flight, so this goes straight to FlyOver. The check
    // makes repeated calls harmless to the win record and the death animation.
    if (bWin) return;
    bWin = true;
    BoardRecorder::Event("won");
    if (auto* b = BubbleSpawner::Instance)
        if (auto* boss = b->Bossobj.get())
            if (auto* sk = boss->GetComponent<hx::SkeletonAnimation>()) sk->Play("die", false);
    FlyOver();
}

void PassLevel::CreateFlyBubbleObj2() {
    auto* board = BubbleSpawner::Instance;
    BubbleObj* elf = board ? board->BubbleFlyObj.get() : nullptr;
    hx::Vec3 start = elf ? ToCamera(elf->gameObject->transform.position()) : hx::Vec3{0, 0, -50};
    // The elf on the board is hidden, not destroyed; a separate figure makes the flight, cheering
    // once and then looping its flying animation.
    if (elf) elf->gameObject->SetActive(false);
    auto* figure = Figure(FlyFatherObj.get(), "BallFlyObj", "Data/Anim/elf_fly", "happy", false);
    figure->transform.localPosition = start;
    if (auto* sk = figure->GetComponent<hx::SkeletonAnimation>()) sk->Queue("fly", true);
    FlyToIcon(figure, 0.3f, true);
}

void PassLevel::DescObj2_flyLevel(hx::GameObject* figure) {
    // The goal of such a level is shown as a single elf whatever iMubiaoSum says. Neither the
    // counters nor bWin are touched here, and FlyOver is not called.
    if (hx::Text* t = mubiaoCountText.get()) t->text = "1/1";
    if (auto* icon = mibiaoIconObj.get()) hx::Tweens::PunchScale(icon, {0.4f, 0.4f, 0}, 0.5f);
    Girl("happy1", true);
    if (FlyToObj) PowerFx::Sparks(FlyToObj->transform.position(), "Img/Fx/star_particle", 10, 3.0f, 1.0f);
    BoardSound::Play("ui_collect");
    if (figure) hx::Destroy(figure);
}

hx::Routine PassLevel::Celebrate() {
    // Fireworks rain over the board for a moment.
    for (int k = 0; k < 6; ++k) {
        if (hx::Camera* c = Cam()) {
            // The camera is read anew each round, so the height follows it: at y = 4 the bursts
            // lie between 5 and 9. The sideways range is fixed in the world.
            const hx::Vec3 p = c->transform->position();
            const hx::Vec3 at{hx::Random::Range(-2.8f, 2.8f), p.y + hx::Random::Range(1.0f, 5.0f), -45};
            PowerFx::Burst(at, "Img/Fx/firework", 1.0f, 1.6f, hx::Color::White(), 0.3f, 1.3f);
            PowerFx::Sparks(at, "Img/Fx/star_particle", 5, 1.2f, 1.2f);
        }
        co_await hx::Wait(0.25f);
    }
}

// ---------------------------------------------------------------------------------------------
// Result

bool PassLevel::CheckDown() const {
    auto* b = BubbleSpawner::Instance;
    // Without a board there is nothing to wait for, so it counts as settled and the polling ends.
    if (!b) return true;
    const bool removing = b->RemoveParent && b->RemoveParent->ChildCount() > 0;
    const bool falling = b->FallParent && b->FallParent->ChildCount() > 0;
    return !removing && !falling;
}

hx::Routine PassLevel::IECheckWin() {
    // The guard is set before the first wait, so a second call made meanwhile ends at once and the
    // result is handed over once.
    if (bWinChecked_) co_return;
    bWinChecked_ = true;
    co_await hx::Wait(0.01f);
    // A board that keeps moving does not hold the result up: at most eleven polls in a play.
    while (!CheckDown() && icount < kMaxPolls) {
        ++icount;
        co_await hx::Wait(0.01f);
    }
    auto* lm = LevelManager::Instance();
    const int id = lm->iNowSelectLevelIndex;
    if (!IsDare(id)) {
        if (std::find(std::begin(kSkillTipLevels), std::end(kSkillTipLevels), id) !=
            std::end(kSkillTipLevels)) {
            auto* store = TestScript::Instance();
            const std::string key = DataManager::SDBNO + "DB_iMaxGuide_" + std::to_string(id);
            const int seen = store->GetInt(key, 0);
            // Marked as seen before the build is checked, so a build that skips the tip uses up
            // the first time as well. On level 13 the first win reads 0, opens the tip and ends
            // here without reaching huangbosswin; the next win reads 1 and goes on to it.
            store->SetInt(key, 1);
            if (seen == 0 && !InitGame::bChinaVersion) {
                sResult = "SkillTip";
                BoardUi::OpenPanel(UIPanelType::SkillTip);
                co_return;
            }
        }
        // No social service is connected in this build, so there is no ranking check first.
        huangbosswin();
        co_return;
    }
    co_await DareNext();
}

hx::Routine PassLevel::DareNext() {
    auto* lm = LevelManager::Instance();
    auto* dm = DataManager::Instance();
    // The stage-clear star over the board.
    auto* up = Picture(gameObject, "levelUP", "Img/UI/star_full", 2.4f);
    levelUP = up;
    if (hx::Camera* c = Cam()) {
        const hx::Vec3 p = c->transform->position();
        up->transform.SetPosition(hx::Vec3{p.x, p.y + 1, -60});
        PowerFx::Sparks({p.x, p.y + 1, -60}, "Img/Fx/star_particle", 10, 1.5f, 2.0f);
    }
    up->transform.localScale = {0.01f, 0.01f, 1};
    hx::Tweens::Scale(up, 1.0f, 1.5f).SetEase(hx::Ease::OutBack);
    // As long as the star's growth, so it reaches full size before the next step.
    co_await hx::Wait(1.5f);
    // Counts finished stages: 1 to 3 lead to the next stage, 4 ends the run. The shots and the
    // score left over are stored in either case.
    ++lm->dareIndex;
    dm->iDareBushu = lm->iBubbleCount;
    dm->iDareScore = lm->iNowScore;
    if (lm->dareIndex >= 4) {
        sResult = "DareWinUI";
        BoardUi::OpenWindow(EnumUIType::DareWinUI);
        co_return;
    }
    // A stage started straight from a level id has no run drawn yet: draw it now.
    if (lm->dareLevels.size() < 4) {
        std::vector<int> pool;
        for (int k = 1; k <= 14; ++k) pool.push_back(k);
        lm->dareLevels.clear();
        for (int k = 0; k < 4; ++k) {
            // Each number drawn is taken out of the pool, so the four stages of a run differ.
            const int i = hx::Random::Range(0, static_cast<int>(pool.size()) - 1);
            lm->dareLevels.push_back(pool[i]);
            pool.erase(pool.begin() + i);
        }
    }
    // dareIndex has already moved on, so it points at the stage to come: index 2 with 7 drawn
    // there gives 10007. The id is stored before the scene changes.
    lm->iNowSelectLevelIndex = 10000 + lm->dareLevels[lm->dareIndex];
    sResult = "NextDareStage";
    BoardRecorder::Event("next dare stage " + std::to_string(lm->iNowSelectLevelIndex));
    BoardRecorder::Screen("NextDareStage " + std::to_string(lm->iNowSelectLevelIndex));
    // The level data always ships with the game here, so the stage is a fresh level scene.
    GameSceneManager::Instance()->ChangeScene(EnumSceneType::GameScene);
}

void PassLevel::huangbosswin() {
    auto* lm = LevelManager::Instance();
    if (lm->bBossHuang) {
        sResult = "BossReward";
        // The reward flag is cleared before anything is paid out, so a second call sets sResult
        // and stops without paying again.
        if (!lm->bBossHuangReward) return;
        lm->bBossHuangReward = false;
        if (UiHooks::AddFlowerHealth) UiHooks::AddFlowerHealth(50);
        BoardHud::BossReward();
        BoardUi::ShowBossReward();
        auto* store = TestScript::Instance();
        const std::string key = DataManager::SDBNO + "HuangchongbossFirst";
        if (store->GetInt(key, 0) == 0) store->SetInt(key, 1);
        return;
    }
    sResult = "WinPanmove";
    if (auto* bg = BoardHud::GameBG())
        if (auto* sr = bg->GetComponent<hx::SpriteRenderer>()) sr->color = hx::Color::White();
    BoardUi::ShowWinScreen();
}

void PassLevel::SaveUserTask() {
    auto* dm = DataManager::Instance();
    // Stored totals are read, raised and written back: 120 stored and 35 popped gives 155. The
    // level's counters are not cleared afterwards, so this must run once per level.
    dm->SaveUserDate("DB_iKillBubbleCount", dm->GetUserDataI("DB_iKillBubbleCount") + iKillBubbleCount);
    dm->SaveUserDate("DB_iDownGangCount", dm->GetUserDataI("DB_iDownGangCount") + iDownGangCount);
    auto* um = UserManager::Instance();
    um->SetPassTask("KillBubble", iKillBubbleCount);
    um->SetPassTask("CollectBubble", iDownGangCount);
    um->SetPassTask1("KillBubble", iKillBubbleCount);
    // Passes the size of the goal instead of the arrival counter, which lags behind while elves
    // are in the air.
    um->SetPassTask1("jingling", iMubiaoSum);
}

// ---------------------------------------------------------------------------------------------
// Shots

hx::Vec3 PassLevel::CounterPos() const {
    // The shot counter of the info line at the top of the screen.
    return {-1.0f, 6.0f, -50};
}

void PassLevel::AddBushu(BubbleObj* obj) {
    auto* lm = LevelManager::Instance();
    // The count changes at once, but the display follows when the copy lands in DesBubbleFlyObj.
    // Going from 9 to 12 passes the limit of 10 below.
    lm->iBubbleCount += 3;
    if (lm->iBubbleCount > 10) BoardHud::KillNowBuyBubble();
    auto* copy = Picture(AddAndCutObj.get(), "bubble_add3", "Img/bubble_add3_3", 0.64f);
    copy->transform.localPosition =
        obj ? ToCamera(obj->gameObject->transform.position()) : hx::Vec3{0, 0, -50};
    hx::Ref<hx::GameObject> ref(copy);
    hx::Tweens::LocalMove(copy, CounterPos(), 0.6f).SetEase(hx::Ease::InOutSine).OnComplete([this, ref] {
        DesBubbleFlyObj(ref.get(), 3);
    });
}

void PassLevel::UseBushu(BubbleObj* obj) {
    auto* lm = LevelManager::Instance();
    // Stops at zero: with 2 shots left, taking 3 leaves 0.
    lm->iBubbleCount = std::max(0, lm->iBubbleCount - 3);
    auto* copy = Picture(AddAndCutObj.get(), "bubble_minus3", "Img/bubble_minus3_3", 0.64f);
    copy->transform.localPosition =
        obj ? ToCamera(obj->gameObject->transform.position()) : hx::Vec3{0, 0, -50};
    hx::Ref<hx::GameObject> ref(copy);
    hx::Tweens::LocalMove(copy, CounterPos(), 0.6f).SetEase(hx::Ease::InOutSine).OnComplete([this, ref] {
        DesBubbleFlyObj(ref.get(), -3);
    });
}

void PassLevel::DesBubbleFlyObj(hx::GameObject* obj, int /*imoveCount*/) {
    // Shows the present count, not the change this copy stands for, so several copies landing in
    // any order still end on the right number.
    BoardHud::LoadBubbleCount(false);
    auto* lm = LevelManager::Instance();
    if (auto* b = BubbleSpawner::Instance) b->initReadyBubble(true, lm->iBubbleCount < 1);
    if (obj) hx::Destroy(obj);
}

void PassLevel::Liuhan() {
    BoardHud::FiveLeft(true);
    // A repeated call refreshes the warning but does not stack a second drop. The drop's loop has
    // no end of its own and runs until KillLiuhan.
    if (liuhanObj) return;
    hx::SkeletonAnimation* g = girl.get();
    if (!g) return;
    auto* drop = Picture(g->gameObject, "liuhan", "Img/Fx/sweat", 0.3f);
    drop->transform.localPosition = {0.45f, 1.75f, -1};
    hx::Tweens::LocalMoveY(drop, 1.55f, 0.8f).SetLoops(-1, hx::LoopType::Restart).SetEase(hx::Ease::InQuad);
    liuhanObj = drop;
    Girl("worry");
}

void PassLevel::KillLiuhan() {
    BoardHud::FiveLeft(false);
    if (auto* d = liuhanObj.get()) hx::Destroy(d);
    // Cleared by hand so that the next Liuhan builds a new drop whenever the destruction takes
    // effect.
    liuhanObj.Reset();
}

void PassLevel::FlyToBucket(hx::Vec3 from, int bucketCode, const std::string& picture) {
    MuTong* mt = MuTong::Get(MuTong::NumberOfCode(bucketCode));
    auto* ball = Picture(AddAndCutObj.get(), "to_bucket", picture, 0.4f);
    ball->transform.localPosition = ToCamera(from);
    // Code 3 leads to bucket number 4. If the level has no such bucket, the ball flies to a point
    // low on the screen and vanishes without charging anything.
    const hx::Vec3 to = mt ? ToCamera(mt->gameObject->transform.position()) : hx::Vec3{0, -6, -50};
    hx::Ref<hx::GameObject> ref(ball);
    hx::Ref<MuTong> bucket(mt);
    hx::Tweens::LocalMove(ball, to, 0.7f).SetEase(hx::Ease::InQuad).OnComplete([ref, bucket] {
        // The charge comes with the landing, not the launch, and is dropped if the bucket has gone
        // in the meantime.
        if (MuTong* b = bucket.get()) b->ChargeFull();
        if (hx::GameObject* g = ref.get()) hx::Destroy(g);
    });
}

void PassLevel::playTianChong(BubbleObj* obj, int index) {
    if (!obj || index < 1 || index > 4) return;
    FlyToBucket(obj->gameObject->transform.position(), index, "Img/Fx/fill_" + std::to_string(index));
}

void PassLevel::AddMofaball(hx::Vec3 from, int type) {
    // A code outside 1..4 has no bucket: 5 would turn into number 6.
    if (type < 1 || type > 4) return;
    BoardSound::Play("magic_ball");
    FlyToBucket(from, type, "Img/Fx/energy_ball_" + std::to_string(type));
}

// ---------------------------------------------------------------------------------------------
// The girl

void PassLevel::Girl(const std::string& name, bool loop) {
    // Reset before the checks, so even a reaction that is refused puts off the next idle
    // animation.
    iNowUpdateWait = 0;
    hx::SkeletonAnimation* g = girl.get();
    if (!g || !g->loaded()) return;
    // The win's cheering is not interrupted by anything that follows.
    if (bFlyOver_ && name != "happy1") return;
    g->Play(name, loop);
    // The ready pose is held until another animation replaces it. As IdleWatch acts only on
    // static, it does not break into that pose.
    if (!loop && name != "ready") g->Queue("static", true);
}

std::string PassLevel::GirlAnimation() const {
    hx::SkeletonAnimation* g = girl.get();
    return g ? g->current() : std::string();
}

hx::Routine PassLevel::IdleWatch() {
    // Left alone for a while, she yawns, dozes, plays with a bubble or looks about.
    static const char* kIdle[] = {"dahaqian", "dahu", "play", "see", "static", "worry"};
    while (true) {
        co_await hx::Wait(1.0f);
        if (bWin || !bGameStart) continue;
        // Ten counted seconds are needed, and time before the start or after the win does not
        // count. If she is busy at the tenth, the count starts over.
        if (++iNowUpdateWait < 10) continue;
        hx::SkeletonAnimation* g = girl.get();
        if (g && g->current() == "static") Girl(kIdle[hx::Random::Range(0, 5)]);
        iNowUpdateWait = 0;
    }
}

void PassLevel::BubbleReady() {
    Girl("ready");
}

void PassLevel::CancelFireBubble() {
    Girl("ready_to_start");
}

void PassLevel::BubbleFire() {
    Girl("fire");
    bThisOnePlayAni = false;
    // The voice comes on a cycle of six shots: likely on the first, now and then on others.
    static const int kChance[6] = {79, 29, 0, 49, 49, 0};
    const int step = iShootVoiceIndex % 6;
    // Moved on before the draw, so silent shots advance the cycle too. The first shot speaks about
    // four times in five; the third and sixth have chance 0 and stay silent.
    iShootVoiceIndex = (iShootVoiceIndex + 1) % 6;
    if (kChance[step] > 0 && hx::Random::Range(1, 99) <= kChance[step])
        BoardSound::Play("vo_role_shoot" + std::to_string(hx::Random::Range(1, 4)));
}

void PassLevel::ChangeBubble() {
    Girl("change");
}

void PassLevel::GirlAni_lively1(bool b) {
    iNowUpdateWait = 0;
    // An elf freed by this shot brings its own cheer when it lands, so this one is left out.
    if (b || bThisOnePlayAni) return;
    Girl("happy2");
}

void PassLevel::GirlAni_happy2(bool b) {
    iNowUpdateWait = 0;
    if (b || bThisOnePlayAni) return;
    Girl("happy2");
    if (LevelManager::Instance()->iBubbleCount > 5 &&
        hx::Random::Range(1, 99) < DataManager::Instance()->ivo_role_cheers)
        BoardSound::Play("vo_role_cheers");
}

void PassLevel::GirlAni_fault(bool b) {
    iNowUpdateWait = 0;
    if (b) {
        iFaultCombo = 0;
        return;
    }
    ++iFaultCombo;
    // The chance grows with misses in a row: 9, then 29, then 49 from the third on, or about every
    // second time. A call with b true ends the streak.
    const int chance = iFaultCombo == 1 ? 9 : iFaultCombo == 2 ? 29 : 49;
    if (hx::Random::Range(1, 99) <= chance) Girl("loser");
}

void PassLevel::SwitchoverElfAni(const std::string& name, bool loop) {
    auto* board = BubbleSpawner::Instance;
    BubbleObj* elf = board ? board->BubbleFlyObj.get() : nullptr;
    if (!elf || !elf->fx_flyobj_) return;
    if (auto* sk = elf->fx_flyobj_->GetComponent<hx::SkeletonAnimation>()) sk->Play(name, loop);
    // Noted whenever the elf has its figure object, even if that carries no skeleton to play the
    // animation.
    elf->lastAnimation = name;
}
