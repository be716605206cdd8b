/*
 * Builds the catching buckets, scores what falls into them and charges their skill. Build
 * assembles the pictures, colliders and touch area and registers the bucket in all_, where Get
 * finds it. Each catch runs through RuDai to AddScore, which raises mtScore; in a bucket whose
 * level flag is on, reaching iScore before the win shows the glow and hand. AddSkill and
 * ChargeFull fill the charge directly, and UseSkill empties it and hides those signs so the cycle
 * can start again.
 */
#include "board/MuTong.h"

#include <algorithm>

#include "audio/MusicController.h"
#include "board/BoardHud.h"
#include "board/BoardRecorder.h"
#include "board/BoardShared.h"
#include "board/BoardSound.h"
#include "board/BubbleSpawner.h"
#include "board/LevelManager.h"
#include "board/MuTong2.h"
#include "board/PassLevel.h"
#include "board/PowerFx.h"
#include "engine/Physics2D.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "platform/Services.h"

namespace {

constexpr float kBarFull = 0.66f;

}  // namespace

// Returns null for an index outside all_ and for a slot whose bucket has been destroyed, so
// callers must check the result.
MuTong* MuTong::Get(int index) {
    return index >= 0 && index < static_cast<int>(all_.size()) ? all_[index] : nullptr;
}

MuTong* MuTong::Build(hx::GameObject* parent, int index, hx::Vec2 local) {
    // Pictures are drawn at 200 px a unit; the whole bucket stands a little smaller than its picture.
    auto* root = hx::Instantiate("MT" + std::to_string(index), parent);
    root->transform.localPosition = {local.x, local.y, 0};
    root->transform.localScale = {0.85f, 0.85f, 1};
    root->layer = LayerOf(index);
    auto* mt = root->AddComponent<MuTong>();
    mt->mtIndex = index;
    // An index outside all_ still yields a complete bucket, but Get cannot find it.
    if (index >= 0 && index < static_cast<int>(all_.size())) all_[index] = mt;
    // Front and back: a falling bubble (z -8) passes in front of the rim's dark opening and behind
    // the body, so it drops into the bucket.
    BoardSprite(root, "rim", "Img/Bucket/rim", {0, 0.45f, 1.2f}, {1.36f, 0.32f});
    mt->body = BoardSprite(root, "body", "Img/Bucket/body", {0, 0, -9.5f}, {1.28f, 1.0f});
    auto* glow = BoardSprite(root, "par_jinenglight", "Img/Bucket/glow", {0, 0.1f, 2}, {1.7f, 1.7f});
    glow->SetActive(false);
    mt->badge = BoardSprite(root, "badge", "Img/Bucket/badge_" + std::to_string(index), {-0.18f, -0.08f, -10},
                       {0.42f, 0.42f});
    auto* bar = hx::Instantiate("bar", root);
    bar->transform.localPosition = {0.36f, -0.06f, -10};
    BoardSprite(bar, "frame", "Img/Bucket/bar_frame", {}, {0.2f, 0.74f});
    auto* pivot = hx::Instantiate("fill", bar);
    // The pivot sits at the bottom edge and the picture is shifted up by half its height, so
    // scaling the pivot in y grows the fill upwards. At scale 0.5 it covers -0.33 to 0 instead of
    // shrinking around the middle.
    pivot->transform.localPosition = {0, -kBarFull / 2, -0.1f};
    BoardSprite(pivot, "img", "Img/Bucket/bar_fill", {0, kBarFull / 2, 0}, {0.14f, kBarFull});
    pivot->transform.localScale = {1, 0, 1};
    mt->bar = bar;
    mt->barFill = pivot;
    auto* hand = BoardSprite(root, "hand", "Img/Bucket/hand", {0.05f, 1.05f, -12}, {0.56f, 0.56f});
    hand->SetActive(false);
    mt->hand = hand;

    // The inside catches; the two rim ends bounce.
    auto* inside = root->AddComponent<hx::BoxCollider2D>();
    inside->isTrigger = true;
    inside->size = {1.0f, 0.62f};
    inside->offset = {0, 0.02f};
    // Each rim circle reaches inwards to 0.53 from the centre, just outside the trigger's edge at
    // 0.5, so the bouncing parts do not overlap the catching area.
    for (float x : {-0.62f, 0.62f}) {
        auto* rimEnd = hx::Instantiate(x < 0 ? "rimL" : "rimR", root);
        rimEnd->transform.localPosition = {x, 0.47f, 0};
        rimEnd->layer = kLayerRim;
        auto* c = rimEnd->AddComponent<hx::CircleCollider2D>();
        c->radius = 0.09f;
        c->material = {0.2f, 0.5f};
    }
    // The touch area needs its own child because an object has a single layer: the root keeps the
    // bucket's layer and this one takes the buttons' layer.
    auto* touch = hx::Instantiate("MuTong2", root);
    touch->layer = kLayerButtons;
    auto* area = touch->AddComponent<hx::BoxCollider2D>();
    area->isTrigger = true;
    area->size = {1.28f, 1.3f};
    area->offset = {0, 0.1f};
    auto* mt2 = touch->AddComponent<MuTong2>();
    mt2->mutongindex = index;
    mt2->bucket = mt;
    return mt;
}

void MuTong::Start() {
    StartCoroutine(SetUp());
}

// Comparing with this leaves the slot alone if a newer bucket with the same index has already
// taken it.
void MuTong::OnDestroy() {
    for (auto& p : all_)
        if (p == this) p = nullptr;
}

hx::Routine MuTong::SetUp() {
    co_await hx::Wait(0.1f);
    // Read 0.1 s after the start, so the level's bucket flags must be loaded by then.
    isSkill = LevelManager::Instance()->GetGangSkill(mtIndex);
    if (auto* b = bar.get()) {
        if (!isSkill) {
            b->SetActive(false);
        } else {
            const float y = b->transform.localPosition.y;
            // The endless bob moves the bar itself, not the fill, so the Kill in DrawBar does not
            // stop it.
            hx::Tweens::LocalMoveY(b, y + 0.06f, 2.0f)
                .SetLoops(-1, hx::LoopType::Yoyo)
                .SetEase(hx::Ease::InOutSine);
        }
    }
    if (auto* g = badge.get()) g->SetActive(isSkill);
    DrawBar(0);
}

float MuTong::BarHeight() const {
    // The casts keep the fraction that integer division would drop, and the clamp matters because
    // catches can push mtScore past iScore. Half a charge gives 0.33.
    return std::clamp(static_cast<float>(mtScore) / static_cast<float>(iScore), 0.0f, 1.0f) * kBarFull;
}

void MuTong::DrawBar(float seconds) {
    auto* fill = barFill.get();
    if (!fill) return;
    const float f = BarHeight() / kBarFull;
    // Stops an earlier fill animation first, otherwise it would keep pulling the scale towards an
    // outdated value.
    hx::Tweens::Kill(fill);
    if (seconds <= 0)
        fill->transform.localScale = {1, f, 1};
    else
        hx::Tweens::Scale(fill, hx::Vec3{1, f, 1}, seconds);
}

void MuTong::RuDai(hx::Vec3 pos) {
    PowerFx::Burst(pos, "Img/Fx/splash", 1.2f, 0.8f, hx::Color::White(), 0.5f, 1.3f);
    if (PassLevel::action) PassLevel::action->SaveDownGang();
    AddScore();
}

void MuTong::AddScore() {
    const float now = static_cast<float>(hx::Time::time);
    // Limits only the squash, not the scoring: catches at 0, 0.1 and 0.25 s all score, but the
    // second does not restart the animation.
    if (now - time >= 0.2f) {
        time = now;
        if (auto* b = body.get()) {
            hx::Tweens::Kill(b);
            // Restores the normal size, since a punch killed halfway would leave the body
            // distorted and the next one would start from there.
            b->transform.localScale = {1, 1, 1};
            hx::Tweens::PunchScale(b, {0.08f, -0.1f, 0}, 2.0f, 6, 0.6f);
        }
    }
    auto* lm = LevelManager::Instance();
    int s = 0;
    if (!PassLevel::bWin) {
        s = 100 * ComboFactor();
    } else {
        // Every catch after the win is worth a thousand more than the one before, bucket by bucket.
        s = iWinScore;
        iWinScore += 1000;
    }
    // Grows on every catch, even after the win or without a skill, though in those cases the bar
    // and the charge signs do not react.
    mtScore += s;
    if (!lm->bBossHuang) BoardHud::ShowScore(s, gameObject, true, true, 0.1f, false);
    BoardRecorder::Caught(mtIndex, s, "");
    if (isSkill && !PassLevel::bWin) {
        // Reaching iScore exactly already counts as charged. Later catches in a full bucket take
        // the other branch again, repeating the sound and the record.
        if (mtScore < iScore) {
            DrawBar(0.2f);
            BoardRecorder::Charged(mtIndex, mtScore, false);
        } else {
            BoardSound::Play("b_enter_buchet_1");
            DrawBar(0.2f);
            BoardRecorder::Charged(mtIndex, mtScore, true);
            if (!par_jinenglight) ShowCharged();
        }
    }
    BoardSound::Play("b_enter_buchet");
}

void MuTong::ShowCharged() {
    if (auto* g = gameObject->Find("par_jinenglight")) {
        g->SetActive(true);
        g->transform.localScale = {0.6f, 0.6f, 1};
        hx::Tweens::Kill(g);
        hx::Tweens::Scale(g, 1.0f, 0.4f).SetEase(hx::Ease::OutBack);
        hx::Tweens::Rotate(g, 360, 8).SetLoops(-1, hx::LoopType::Incremental).SetEase(hx::Ease::Linear);
        // Also serves as the marker that the signs are showing: callers test it before calling, so
        // the spin and the hand are not restarted by each further catch.
        par_jinenglight = g;
    }
    if (auto* h = hand.get()) {
        h->SetActive(true);
        hx::Tweens::Kill(h);
        // Puts the hand back at its built height, so the bob always runs between 1.05 and 0.85
        // even after being stopped midway.
        h->transform.localPosition = {0.05f, 1.05f, -12};
        hx::Tweens::LocalMoveY(h, 0.85f, 0.5f).SetLoops(-1, hx::LoopType::Yoyo).SetEase(hx::Ease::InOutSine);
    }
}

void MuTong::AddSkill() {
    // Sets the charge to exactly iScore without looking at isSkill, whereas ChargeFull refuses a
    // bucket without a skill and keeps a score that is already higher.
    mtScore = iScore;
    mtState = 5;
    if (SoundFireController::action) SoundFireController::action->play();
    DrawBar(0.2f);
    BoardRecorder::Charged(mtIndex, mtScore, true);
    if (!par_jinenglight) ShowCharged();
}

void MuTong::ChargeFull() {
    if (!isSkill) {
        if (auto* b = body.get()) hx::Tweens::PunchScale(b, {0.1f, 0.1f, 0}, 0.4f);
        return;
    }
    // Taken before mtScore is raised, so the sound plays only when the bucket was not charged
    // already.
    const bool was = Charged();
    mtScore = std::max(mtScore, iScore);
    DrawBar(0.2f);
    BoardRecorder::Charged(mtIndex, mtScore, true);
    if (!was) BoardSound::Play("b_enter_buchet_1");
    if (!par_jinenglight) ShowCharged();
}

void MuTong::UseSkill() {
    Services::Get().Event("UseGang:" + std::to_string(mtIndex));
    if (auto* g = par_jinenglight.get()) {
        // The spin and the hand's bob loop without end, so they have to be killed here; hiding the
        // objects is a separate step.
        hx::Tweens::Kill(g);
        g->SetActive(false);
    }
    // Without this reset the next full charge would find the marker still set and skip
    // ShowCharged.
    par_jinenglight.Reset();
    if (auto* h = hand.get()) {
        hx::Tweens::Kill(h);
        h->SetActive(false);
    }
    mtScore = 0;
    mtState = 0;
    // Must follow the zeroing of mtScore, from which DrawBar takes its target; the bar then drains
    // over one second.
    DrawBar(1.0f);
    if (SoundFireController::action) SoundFireController::action->stop();
}
