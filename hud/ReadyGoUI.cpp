#include "hud/ReadyGoUI.h"

#include <vector>

#include "audio/SoundController.h"
#include "board/BoardHud.h"
#include "board/BubbleSpawner.h"
#include "board/MuTong.h"
#include "board/PassLevel.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "store/ProfileKey.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"
#include "ui/UiBuild.h"
#include "ui/UiHooks.h"

namespace {

bool Marked(const std::string& name, int i) {
    return Store().GetInt(ProfileKey(name + std::to_string(i)), 0) == 1;
}

// The free bucket booster of the failure help goes to a random bucket that has a power, but never to
// the one the chosen bucket booster will charge.
void FreeBucketBooster() {
    const int r = BoardHud::SkilliRand();
    const int skip = r <= 0 ? -1 : r < 15 ? 1 : r < 55 ? 2 : r < 85 ? 4 : 5;
    std::vector<MuTong*> candidates;
    for (int n : {1, 2, 4, 5})
        if (MuTong* mt = MuTong::Get(n); mt && mt->isSkill && n != skip) candidates.push_back(mt);
    if (candidates.empty()) return;
    candidates[hx::Random::Range(0, static_cast<int>(candidates.size()) - 1)]->AddSkill();
}

}  // namespace

hx::GameObject* ReadyGoUI::Build(hx::GameObject* parent) {
    auto* root = hx::Instantiate("ReadyGoUI", parent);
    auto* area = UiBuild::Image(root, "TapArea", "", {720, 1280}, {}, hx::Color(0, 0, 0, 0));
    auto* panelObj = hx::Instantiate("Panel", root);
    UiBuild::Sliced(panelObj, "Ribbon", "Img/UI/ribbon", {560, 150}, 60, {0, 0});
    auto* text = UiBuild::Text(panelObj, "ReadGoUI", "", 64, {520, 120}, {0, 8});
    text->outline = true;
    text->bold = true;
    BaseUIAnimation::SetLanguageFont("ReadGoUI", text);
    auto* ui = root->AddComponent<ReadyGoUI>();
    hx::Ref<ReadyGoUI> ref(ui);
    area->gameObject->AddComponent<hx::Button>()->onClick = [ref] {
        if (ReadyGoUI* r = ref.get()) r->closeRequested = true;
    };
    return root;
}

void ReadyGoUI::RegisterTemplate() {
    if (!hx::Resources::HasPrefab(kTemplatePath))
        hx::Resources::RegisterPrefab(kTemplatePath, &ReadyGoUI::Build);
}

void ReadyGoUI::OnEnterBase(UIPanelType type) {
    BasePanel::OnEnterBase(type);
    openedAt = hx::Time::time;
    closeRequested = false;
    closing_ = false;
    // The bucket draw of a chosen bucket booster is made now, so the free one below can avoid it.
    const bool gangChosen = Marked("DB_Skill_Select_", 0);
    BoardHud::SetSkilliRand(gangChosen ? hx::Random::Range(1, 100) : 0);
    // The boosters the failure help granted for this play: each mark is used up here.
    auto* board = BubbleSpawner::Instance;
    for (int i = 0; i < 4; ++i) {
        if (!Marked("DB_Skill_SelectNew_", i)) continue;
        Store().SetInt(ProfileKey("DB_Skill_SelectNew_" + std::to_string(i)), 0);
        if (i == 2 && board && !Marked("DB_Skill_Select_", 2)) board->useSkill2();
        if (i == 1 && board) board->useSkill1();
        if (i == 0) FreeBucketBooster();
    }
    if (auto* p = gameObject->Find("Panel")) {
        p->transform.localScale = {0.2f, 0.2f, 1};
        hx::Tweens::Scale(p, 1.0f, 0.35f).SetEase(hx::Ease::OutBack);
    }
}

void ReadyGoUI::OnUpdate() {
    if (closing_) return;
    if (closeRequested) {
        Close();
    } else if (hx::Time::time - openedAt >= kShowSeconds) {
        if (SoundController::action) SoundController::action->playNow("ui_game_start", false, 300);
        Close();
    }
}

void ReadyGoUI::Close() {
    if (closing_) return;
    closing_ = true;
    if (UI::Instance()->GetTopPanelType() == UIPanelType::ReadyGoUI)
        UI::Instance()->ClosePanel();
    else
        OnExitBase(false, true);
}

void ReadyGoUI::OnExit() {
    // Shooting is allowed from now on; the HUD's boosters and the level guide start with it.
    PassLevel::bGameStart = true;
    BoardHud::InitUserSkillAni();
    UiHooks::Call(UiHooks::StartSkillBarAnimation);
    UiHooks::Call(UiHooks::StartLevelGuide);
}
