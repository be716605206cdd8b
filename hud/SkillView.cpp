/*
 * Draws the in-level booster buttons and turns a tap into a booster call on the board or a sale
 * panel. Build makes the pictures and registers the view in `all_`; LoadSkillType then reads the
 * lock flag and the stock, and SetSkillCount adds the free tutorial use to it. SkillClick spends
 * the free use or one unit of stock and ends in Refresh, which runs LoadSkillType again, so the
 * number shown is reread rather than counted down by hand.
 */
#include "hud/SkillView.h"

#include "board/BoardRecorder.h"
#include "board/BoardUi.h"
#include "board/BubbleSpawner.h"
#include "board/LevelManager.h"
#include "board/PassLevel.h"
#include "data/DataManager.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "frame/InitGame.h"
#include "platform/Services.h"
#include "store/PayManager.h"
#include "store/TestScript.h"
#include "ui/UiBuild.h"

namespace {
// Entries 0 to 2 belong to types 1 to 3 (read as type - 1); entry 3 replaces any of them while the
// booster is locked.
const char* kIcons[] = {"Img/Booster/booster_4", "Img/Booster/booster_5", "Img/Booster/booster_6",
                        "Img/Hud/booster_lock"};
// The tutorial level that gives each type its free use.
int TutorialLevel(int type) {
    return type == 1 ? 21 : type == 2 ? 46 : 56;
}
}  // namespace

// `type` has to be 1 to 3, because it indexes the icons right away. The pictures must be assigned
// before LoadSkillType runs, which fills them in.
SkillView* SkillView::Build(hx::GameObject* canvas, int type, hx::Vec2 pos) {
    auto* root = hx::Instantiate("SkillView" + std::to_string(type), canvas);
    UiBuild::Image(root, "socket", "Img/Hud/booster_button", {84, 84});
    root->transform.localPosition = {pos.x, pos.y, 0};
    auto* view = root->AddComponent<SkillView>();
    view->icon = UiBuild::Image(root, "icon", kIcons[type - 1], {54, 54});
    view->countBg = UiBuild::Image(root, "count_bg", "Img/Hud/count_badge", {32, 32}, {28, -28});
    view->countText = UiBuild::Text(root, "count", "", 20, {32, 32}, {28, -28});
    view->countText->bold = true;
    auto* badge = UiBuild::Image(root, "bag_icon_timelimit", "Img/Hud/badge_timelimit", {30, 30}, {-28, 28});
    view->bag_icon_timelimit = badge->gameObject;
    badge->gameObject->SetActive(false);
    hx::Ref<SkillView> ref(view);
    // On the root: a tap on any of its pictures reaches it.
    root->AddComponent<hx::Button>()->onClick = [ref] {
        if (SkillView* v = ref.get()) v->SkillClick();
    };
    if (type >= 1 && type <= 3) all_[type] = view;
    view->LoadSkillType(type);
    return view;
}

SkillView* SkillView::Get(int type) {
    return type >= 1 && type <= 3 ? all_[type] : nullptr;
}

// Numbers 4 to 6 are the SkillDBID values, so 5 redraws type 2. Any other number, or a type with
// no button in the scene, ends in a null from Get and does nothing.
void SkillView::Refresh(int i) {
    if (i == 100) {
        for (int t = 1; t <= 3; ++t)
            if (SkillView* v = Get(t)) v->LoadSkillType(t);
        return;
    }
    const int t = i >= 4 ? i - 3 : i;
    if (SkillView* v = Get(t)) v->LoadSkillType(t);
}

// Only a slot that still points here is cleared, so a newer button registered for the same type
// stays reachable.
void SkillView::OnDestroy() {
    for (auto& p : all_)
        if (p == this) p = nullptr;
}

// Can be run again at any time: it restores the type's own icon first, so a button that was locked
// before loses the lock picture once its flag is set. The locked path hides the count and returns;
// SetSkillCount shows it again later.
void SkillView::LoadSkillType(int iType) {
    SkillType = iType;
    SkillDBID = iType + 3;
    if (hx::Image* img = icon.get()) img->sprite = hx::Resources::LoadSprite(kIcons[iType - 1]);
    const int open =
        TestScript::Instance()->GetInt(DataManager::SDBNO + "DB_SkillOpen_" + std::to_string(SkillDBID), 0);
    locked = open == 0;
    if (locked) {
        if (hx::Image* img = icon.get()) img->sprite = hx::Resources::LoadSprite(kIcons[3]);
        if (hx::Image* bg = countBg.get()) bg->gameObject->SetActive(false);
        if (hx::Text* t = countText.get()) t->gameObject->SetActive(false);
        return;
    }
    // The glow is made once, at the first load that finds the booster open. A locked load returns
    // above with the flag still set, so a later unlock still gets its glow.
    if (bloadFx) {
        bloadFx = false;
        InitFxObj(iType);
    }
    PayManager* pay = PayManager::action;
    SetSkillCount(pay ? pay->GetSkillCount(SkillDBID) : 0);
    if (InitGame::bChinaVersion && bag_icon_timelimit)
        bag_icon_timelimit->SetActive(pay && pay->GetSkillTimeCount(SkillDBID) > 0);
}

// The free use is granted once per button: the flag drops at the first call in the tutorial level,
// so refreshes after the use do not give it again. With 2 in stock, type 1 in level 21 shows 3,
// and 2 after the free use is spent.
void SkillView::SetSkillCount(int iCount) {
    if (LevelManager::Instance()->iNowSelectLevelIndex == TutorialLevel(SkillType) &&
        bindexyindaoSkillCount) {
        bindexyindaoSkillCount = false;
        indexyindaoSkillCount = 1;
    }
    iSkillCount = indexyindaoSkillCount + iCount;
    hx::Image* bg = countBg.get();
    hx::Text* t = countText.get();
    if (bg) {
        bg->gameObject->SetActive(true);
        bg->sprite =
            hx::Resources::LoadSprite(iSkillCount >= 1 ? "Img/Hud/count_badge" : "Img/Hud/count_badge_plus");
    }
    if (t) {
        t->gameObject->SetActive(iSkillCount >= 1);
        t->text = std::to_string(iSkillCount);
    }
}

void SkillView::InitFxObj(int /*iSkillID*/) {
    // The button breathes in a soft glow while the booster can be had.
    auto* glow = UiBuild::Image(gameObject, "fx", "Img/Fx/magic_glow", {110, 110});
    glow->gameObject->SetAsFirstSibling();
    glow->color = hx::Color(1, 1, 1, 0.5f);
    hx::Tweens::Rotate(glow->gameObject, 360, 6)
        .SetLoops(-1, hx::LoopType::Incremental)
        .SetEase(hx::Ease::Linear);
    fx = glow->gameObject;
}

void SkillView::SkillClick() {
    if (PassLevel::bWin) return;
    auto* board = BubbleSpawner::Instance;
    auto* lm = LevelManager::Instance();
    if (!PassLevel::bGameStart || !board || !board->isCanUseSkill() || locked || lm->iBubbleCount < 1 ||
        PassLevel::bWin)
        return;
    // Checked before the test of the current shot, so an empty button opens the sale panel even
    // when that shot already carries a power.
    if (iSkillCount < 1 && indexyindaoSkillCount == 0) {
        DataManager::iSkillOpenType = SkillType;
        BoardUi::OpenPanel(InitGame::bChinaVersion ? UIPanelType::BuySkillUIChina : UIPanelType::BuySkillUI);
        return;
    }
    // A shot that already carries a power takes no booster.
    if (!board->isCanUseDownSkill()) return;
    if (SkillType == 1)
        board->useSkill3();
    else if (SkillType == 2)
        board->useSkill1_in();
    else
        board->useSkill3_in();
    // The free use is spent before paid stock. Either must be taken off before the Refresh below,
    // which reads the count again.
    if (indexyindaoSkillCount > 0)
        indexyindaoSkillCount = 0;
    else if (PayManager::action)
        PayManager::action->DeleteSkill(SkillDBID);
    BoardRecorder::Event("booster button " + std::to_string(SkillType));
    Services::Get().Event("LogSKILL_USE:" + std::to_string(SkillDBID + 3) + ":1");
    Refresh(SkillType);
}
