/*
 * Carries one bubble from set-up through changes of kind to its end by popping or falling. SetKey
 * keeps key, table row and match type in step, and the pictures and power flags are built on top
 * of it. A pop enters through RemoveBubble, where a cover may absorb the hit; after that isRemove
 * blocks a second entry, the cell is freed and the remove coroutine plays, scores and destroys. A
 * fall enters through FallBubble, which frees the cell and hands the object to physics;
 * RemoveBubble with isFallBubble set ends it when a bucket catches it. Both ways empty the board
 * cell only while it still holds this bubble.
 */
#include "board/BubbleObj.h"

#include <algorithm>
#include <cmath>

#include "board/BoardHud.h"
#include "board/BoardRecorder.h"
#include "board/BoardShared.h"
#include "board/BoardSound.h"
#include "board/BubbleFall.h"
#include "board/BubbleSpawner.h"
#include "board/LevelManager.h"
#include "board/PassLevel.h"
#include "board/RemoveController.h"
#include "data/DataManager.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/Tween.h"
#include "frame/CoroutineController.h"
#include "hud/FlyBg.h"

namespace {

hx::SpriteRef Picture(const std::string& path) {
    return path.empty() ? nullptr : hx::Resources::LoadSprite(path);
}

hx::GameObject* MakeSprite(hx::GameObject* parent, const std::string& name, const std::string& picture,
                           hx::Vec3 local, float size) {
    auto* go = hx::Instantiate(name, parent);
    go->transform.localPosition = local;
    auto* sr = go->AddComponent<hx::SpriteRenderer>();
    sr->sprite = Picture(picture);
    sr->size = {size, size};
    return go;
}

hx::GameObject* FxLayer() {
    if (auto* b = Board())
        if (auto* fx = b->FxParent.get()) return fx;
    return nullptr;
}

// A one-shot effect at a world point, on the effects layer: grows a little, fades and goes.
void WorldFx(hx::Vec3 at, const std::string& picture, float seconds, float size,
             hx::Color tint = hx::Color::White()) {
    hx::GameObject* layer = FxLayer();
    auto* go = MakeSprite(layer, "fx", picture, {}, size);
    // The point is a world position, so it is set after the object has its parent. Two units off z
    // put the effect in front of what it covers, since smaller z stands nearer the viewer here.
    go->transform.SetPosition(hx::Vec3{at.x, at.y, at.z - 2});
    auto* sr = go->GetComponent<hx::SpriteRenderer>();
    sr->color = tint;
    go->transform.localScale = {0.7f, 0.7f, 1};
    hx::Tweens::Scale(go, 1.15f, seconds);
    hx::Tweens::Fade(sr, 0, seconds).SetEase(hx::Ease::InQuad);
    hx::Destroy(go, seconds);
}

// Types 1 to 5 tint an effect in the bubble's colour; white for the rest leaves the picture as
// drawn.
hx::Color ColourOf(int type) {
    switch (type) {
        case 1:
            return hx::Color::Rgb255(255, 90, 90);
        case 2:
            return hx::Color::Rgb255(255, 220, 70);
        case 3:
            return hx::Color::Rgb255(80, 160, 255);
        case 4:
            return hx::Color::Rgb255(90, 220, 100);
        case 5:
            return hx::Color::Rgb255(190, 110, 255);
        default:
            return hx::Color::White();
    }
}

// The boss figure plays a one-shot and goes back to its idle breathing.
void PlayBoss(const char* name) {
    if (auto* b = Board())
        if (auto* boss = b->Bossobj.get())
            if (auto* sk = boss->GetComponent<hx::SkeletonAnimation>()) {
                sk->Play(name, false);
                sk->Queue("idle", true);
            }
}

// Resetting the ref at once matters: many steps below test a ref to decide whether a cover or
// effect is still there, and they must read it as gone right after this call.
void DestroyRef(hx::Ref<hx::GameObject>& r) {
    if (auto* g = r.get()) hx::Destroy(g);
    r.Reset();
}

// Slots run 0 fire, 1 lightning, 2 ice, 3 wood, the same order as fxElement and kElementZ. The
// slot is not range-checked, so it must be 0 to 3.
const char* ElementPicture(int slot) {
    static const char* pics[] = {"Img/Fx/fire", "Img/Fx/lightning", "Img/Fx/ice", "Img/Fx/wood"};
    return pics[slot];
}
// Indexed by element slot. With several marks on one bubble, lightning at -5 stands in front and
// ice at -2 furthest back.
const float kElementZ[] = {-3, -5, -2, -4};

// Shrink to nothing: the first visible beat of every pop.
constexpr float kShrink = 0.1f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pictures and effects

void BubbleObj::SetPicture(int imgIndex) {
    auto* pic = img.get();
    if (!pic) return;
    auto* sr = pic->GetComponent<hx::SpriteRenderer>();
    if (!sr) return;
    hx::SpriteRef sprite;
    if (auto* b = Board())
        if (imgIndex >= 1 && imgIndex <= static_cast<int>(b->BubbleSprite.size()))
            sprite = b->BubbleSprite[imgIndex - 1];
    // The board's own list wins; this loads by number when the list is too short or its entry is
    // empty. Index 0, which an unknown key yields, passes neither test and leaves the bubble
    // without a picture.
    if (!sprite && imgIndex >= 1) sprite = Picture("Img/Bubble/bubble_" + std::to_string(imgIndex));
    sr->sprite = sprite;
    sr->color = hx::Color::White();
}

hx::GameObject* BubbleObj::Effect(const std::string& name, const std::string& picture, float z, float size) {
    return MakeSprite(gameObject, name, picture, {0, 0, z}, size);
}

hx::GameObject* BubbleObj::AddCover(const std::string& name, const std::string& picture, float /*z*/) {
    // Covers stand just in front of their bubble and move with it.
    return MakeSprite(gameObject, name, picture, {0, 0, -1}, 0.64f);
}

// The effect goes on the effects layer and not under the bubble, so it neither shrinks with a
// popping bubble nor ends when that is destroyed. The tint is taken from mType at the moment of
// the call, so a call made before SetKey still shows the old colour.
void BubbleObj::PlayFx(const std::string& picture, float seconds, float size) {
    WorldFx(gameObject->transform.position(), picture, seconds, size, ColourOf(mType));
}

// The kind is borrowed from the BubbleKinds cache and must be set again if that cache is refilled
// or reset. An unknown key gives the all-zero kind, so mType becomes 0.
void BubbleObj::SetKey(const std::string& key) {
    mBubbleData.key = key;
    kind = &BubbleKinds::Get(key);
    mType = kind->type;
}

// Takes down pictures only. The skill flags keep their values, which lets remove clear the view
// first and call checkSkill afterwards.
void BubbleObj::ClearPowerEffects() {
    DestroyRef(fxPower);
    for (auto& e : fxElement) DestroyRef(e);
    DestroyRef(fxCombo);
    DestroyRef(fxGlow);
}

// Puts up the picture for an attribute code. Elements (10 to 13) have a slot each and can stand
// together, while the other powers share fxPower, where a new one replaces the old. With
// fromChange, as ChangeTo passes it, an element also sets its skill flag; a bubble set up by
// InitData with the same code gets only the picture. Codes 14, 15 and 20 set their flag either
// way.
void BubbleObj::MakePowerEffect(int a, bool fromChange) {
    auto power = [&](const char* name, const char* pic, float z) {
        DestroyRef(fxPower);
        fxPower = Effect(name, pic, z);
    };
    auto element = [&](int slot) {
        if (!fxElement[slot]) fxElement[slot] = Effect("fx_element", ElementPicture(slot), kElementZ[slot]);
    };
    switch (a) {
        case 2:
            DestroyRef(fx_skilljingxiang);
            fx_skilljingxiang = Effect("fx_skilljingxiang", "Img/Fx/colour_copy", -1);
            break;
        case 9:
            power("fx_ganran_dye_obj", "Img/Fx/dye", -1);
            break;
        case 10:
            element(0);
            if (fromChange) skillhuo = true;
            break;
        case 11:
            element(1);
            if (fromChange) skilldian = true;
            break;
        case 12:
            element(2);
            if (fromChange) {
                skillbing = true;
                if (Board()) Board()->skillBingCount = 1;
            }
            break;
        case 13:
            element(3);
            if (fromChange) skillmu = true;
            break;
        case 14:
            power("fx_mfjz_obj", "Img/Fx/magic_sword", -1);
            skilljiang = true;
            break;
        case 15:
            power("fx_mfjl_obj", "Img/Fx/magic_elf", -1);
            skilljingling = true;
            break;
        case 20:
            power("fx_zd_obj", "Img/Fx/bomb", -1);
            skillzhadan = true;
            break;
        case 30:
            power("fx_zhizhu_obj", "Img/Fx/spider", -1);
            lastAnimation = "static";
            // fxPower has to be filled before this starts, because SpiderIdle runs only while it
            // is set and the code is 30.
            StartCoroutine(SpiderIdle());
            break;
        case 31:
            power("fx_tianchong_obj", "Img/Fx/fill_marker", -1);
            isTianChong = true;
            break;
        case 32:
            if (fromChange) {
                // A shot turned into the laser wears the fire picture while it flies.
                element(0);
                skillbbb = true;
            } else {
                power("fx_skilljiguang", "Img/Fx/laser", -3);
            }
            break;
        default:
            break;
    }
    // A shot changed into one of these powers shows it at 0.64 / 0.8 = 0.8 scale, with a glow
    // behind the bubble at z 1. A bubble that gets the same code in InitData keeps the plain size
    // and no glow.
    if (fromChange && (a == 14 || a == 15 || a == 20)) {
        if (auto* p = fxPower.get()) p->transform.localScale = {0.64f / 0.8f, 0.64f / 0.8f, 1};
        DestroyRef(fxGlow);
        fxGlow = MakeSprite(gameObject, "G_fx_mofa_light", "Img/Fx/magic_glow", {0, 0, 1}, 0.64f);
    }
}

// From a count of three on, one joint glow takes the place of the single marks: glow_3 for three,
// glow_4 for four. The flags stay, so when ChangeTo adds a fourth element, MakePowerEffect puts up
// its mark and this call, made right after, swaps it for the larger glow.
void BubbleObj::ShowCombination() {
    const int n = ElementCount();
    if (n < 3) return;
    for (auto& e : fxElement) DestroyRef(e);
    DestroyRef(fxCombo);
    fxCombo = Effect("fx_combo", n >= 4 ? "Img/Fx/glow_4" : "Img/Fx/glow_3", -2, 0.96f);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void BubbleObj::InitData(const BUBBLEDATA& data, bool isReadyBubble, bool bBossHuang) {
    BbossInit = bBossHuang;
    bflyobjstate = !isReadyBubble;
    iRemoveIndex = 0;
    isReadyRemove = isRemove = isFall = isCheck = false;
    isRemoveBy2he = isRemoveBy3he = isRemoveBy4he = isRemoveBybbb = isRemoveByBing = isRemoveByHuo =
        isRemoveByDBHUO = isRemoveByJian = isRemoveByJingling = isRemoveByMuQiu = isRemoveByShangdian =
            isRemoveByTiechi = isRemoveByzhadan = false;
    isAddScore = true;
    bwin100fen = false;
    // Cleared before MakePowerEffect runs further down, which sets some of these again; the other
    // order would wipe the power just given.
    skillhuo = skillmu = skilldian = skillbing = skillbbb = skillzhadan = skilljiang = false;
    for (auto& e : fxElement) DestroyRef(e);
    DestroyRef(fxCombo);
    mBubbleData = data;
    SetKey(data.key);
    const int g = kind->img;
    // Only the cell with i == 0 draws a multi-cell bubble. The others keep key and kind, which
    // RemoveBubble compares to take the shape as a whole, and leave here without figure, picture
    // or power.
    if (data.i != 0) {
        if (auto* p = img.get()) p->SetActive(false);
        return;
    }
    ShowElfCenter(data.key);
    if (data.key == "BBB") {
        // With img gone, later SetPicture calls on this bubble return at their first test.
        DestroyRef(img);
    } else {
        SetPicture(g);
    }
    const int a = kind->attributes;
    MakePowerEffect(a, false);
    if (a == 31) {
        isTianChong = true;
        ganList.clear();
        // Collects the fills this level allows; the entry is a picture number and not the number
        // in the flag's name. With G1 and G4 set, the list is {1, 3}, and tianchongRandom picks
        // one of the two.
        auto* lm = LevelManager::Instance();
        if (lm->G1 == 1) ganList.push_back(1);
        if (lm->G2 == 1) ganList.push_back(2);
        if (lm->G4 == 1) ganList.push_back(3);
        if (lm->G5 == 1) ganList.push_back(4);
        tianchongRandom();
    }
}

// Sets up a flying elf: the bubble picture is hidden and a looping skeleton stands in front of it.
// bflyobjstatePeople exempts it from the deadline drop in OnTriggerEnter2D. Unlike InitData, this
// clears no removal or skill flags, so it relies on them being unset already.
void BubbleObj::InitDataFly(const BUBBLEDATA& data) {
    if (data.i == 0) SetPicture(11);
    if (auto* p = img.get()) p->SetActive(false);
    bflyobjstate = false;
    bflyobjstatePeople = true;
    mBubbleData = data;
    SetKey(data.key);
    auto* elf = hx::Instantiate("fx_flyobj_", gameObject);
    elf->transform.localPosition = {0, 0, -1};
    auto* sk = elf->AddComponent<hx::SkeletonAnimation>();
    if (sk->Load("Data/Anim/elf_fly")) sk->Play("idle", true);
    lastAnimation = "idle";
    fx_flyobj_ = elf;
}

// Adds the figure the table row asks for, or nothing when belf is 0. The elves stand at z -10, in
// front of covers and element marks. If the skeleton file does not load, the figure object is
// still made and lastAnimation still set; only the animation is not started.
void BubbleObj::ShowElfCenter(const std::string& key) {
    const int belf = BubbleKinds::Get(key).belf;
    auto figure = [&](const char* name, const char* file, hx::Vec3 local, const char* anim) {
        auto* go = hx::Instantiate(name, gameObject);
        go->transform.localPosition = local;
        auto* sk = go->AddComponent<hx::SkeletonAnimation>();
        if (sk->Load(file)) sk->Play(anim, true);
        lastAnimation = anim;
        return go;
    };
    if (belf == 1) {
        fx_elfinObj = figure("fx_elfinObj", "Data/Anim/elf_small", {0, 0, -10}, "elf_shake");
    } else if (belf == 2) {
        fx_bigElfObj = figure("fx_bigElfObj", "Data/Anim/elf_big", {0, -0.2f, -10}, "elf_shake");
    } else if (belf == 3) {
        // The boss figure carries its own light.
        auto* boss = figure("Bossobj", "Data/Anim/boss", {-0.071f, -0.491f, -2}, "idle");
        // PlayBoss looks the figure up on the board, so this line is what lets any bubble, not
        // just the boss's own, start its animations.
        if (auto* b = Board()) b->Bossobj = boss;
        b_BossHuangChong = true;
    }
}

// Adds the cover that belongs to the key, at most one of each sort because every branch tests its
// ref first. Other keys add nothing.
void BubbleObj::InitTop(const BUBBLEDATA& data) {
    const std::string& k = data.key;
    if (k == "S") {
        if (!fx_cloud_obj) fx_cloud_obj = AddCover("fx_cloud_obj", "Img/Cover/cloud", -3);
    } else if (k == "L") {
        if (!fx_lian_obj) fx_lian_obj = AddCover("fx_lian_obj", "Img/Cover/chain", -3);
    } else if (k == "Suo") {
        if (!fx_suo_obj) fx_suo_obj = AddCover("fx_suo_obj", "Img/Cover/lock", -3);
    } else if (k == "YunDian") {
        if (!fx_DianDian_obj) {
            const int n = hx::Random::Range(1, 4);
            fx_DianDian_obj = AddCover("fx_DianDian_obj", "Img/Cover/dust_" + std::to_string(n), -3);
            hx::Tweens::Rotate(fx_DianDian_obj.get(), 360, 6)
                .SetLoops(-1, hx::LoopType::Incremental)
                .SetEase(hx::Ease::Linear);
        }
    } else if (k == "Men" || k == "Men1") {
        if (!SubMenObj) SubMenObj = AddCover("SubMenObj", "Img/Cover/door_closed", -3);
        // During set-up the door flag becomes the reverse of the first argument: Men passes true
        // and starts closed, Men1 passes false and starts open.
        SubDoor(k == "Men", true);
    }
}

void BubbleObj::AddTop() {
    if (fx_ganran_obj) return;
    // PlayRemoveGanran does nothing while this flag is set, so it has to be cleared for a bubble
    // that is webbed a second time.
    fxganranIsRemove = false;
    fx_ganran_obj = AddCover("fx_ganran_obj", "Img/Cover/web", -3);
}

// Marks the bubble with an energy glow and stores its type, which RemoveBubble hands to
// AddMofaball on a pop. MF3 gives type 3 and picture energy_skill3; any other key gives type 0 but
// still shows picture 1.
void BubbleObj::InitDown(const BUBBLEDATA& data) {
    int type = 0;
    if (data.key == "MF1")
        type = 1;
    else if (data.key == "MF2")
        type = 2;
    else if (data.key == "MF3")
        type = 3;
    else if (data.key == "MF4")
        type = 4;
    iDownType = type;
    DestroyRef(DownBubble_energy_glowObj);
    DownBubble_energy_glowObj =
        MakeSprite(gameObject, "DownBubble_energy_glowObj",
                   "Img/Fx/energy_skill" + std::to_string(std::max(type, 1)), {0, 0, 1}, 0.96f);
}

// Sets or turns the door. With binit it takes its starting state without the punch; later, bopen
// true opens it whatever its state, and bopen false toggles it, so two such calls in a row bring
// it back to where it was.
void BubbleObj::SubDoor(bool bopen, bool binit) {
    auto* door = SubMenObj.get();
    if (!door) return;
    if (binit) {
        lastAnimation = bopen ? "open_static" : "close_static";
        bMenOpen = !bopen;
    } else if (bopen) {
        lastAnimation = "open";
        bMenOpen = true;
    } else if (bMenOpen) {
        lastAnimation = "close";
        bMenOpen = false;
    } else {
        lastAnimation = "open";
        bMenOpen = true;
    }
    // The leaves show what the flag says: open lets the bubble join its colour group.
    if (auto* sr = door->GetComponent<hx::SpriteRenderer>())
        sr->sprite = Picture(bMenOpen ? "Img/Cover/door_open" : "Img/Cover/door_closed");
    if (!binit) hx::Tweens::PunchScale(door, {0.15f, 0.15f, 0}, 0.3f);
}

void BubbleObj::removesuo() {
    if (!fx_suo_obj) return;
    DestroyRef(fx_suo_obj);
    PlayFx("Img/Fx/lock_break", 1.0f, 0.64f);
}

// Only an open door is taken away; a closed one stays and keeps covering the bubble.
void BubbleObj::removemen() {
    if (!SubMenObj || !bMenOpen) return;
    bMenOpen = false;
    DestroyRef(SubMenObj);
}

// Writes both sides of the link, the bubble's own row and col and the board's cell. The old
// position is overwritten first, so it can no longer be read from the bubble afterwards.
void BubbleObj::SetBubble(int row, int col) {
    mBubbleData.row = row;
    mBubbleData.col = col;
    if (auto* b = Board()) b->SetAt(row, col, this);
}

// ---------------------------------------------------------------------------------------------
// Changes of kind

void BubbleObj::ChangeTo(const std::string& key, bool bBossChange) {
    if (key == mBubbleData.key) return;
    if (key == "BB")
        if (auto* p = img.get()) p->transform.localPosition.y += 0.05f;
    // A boss change starts from nothing: element flags, marks and power picture all go. In an
    // ordinary change the element flags stay, which is how several elements gather on one shot.
    if (bBossChange) {
        skillhuo = skillmu = skilldian = skillbing = false;
        for (auto& e : fxElement) DestroyRef(e);
        DestroyRef(fxCombo);
        DestroyRef(fxPower);
        DestroyRef(fxGlow);
    }
    const BubbleKind& next = BubbleKinds::Get(key);
    // A bubble wearing the colour-copy mark spends it on this change and plays its burst in place
    // of a prop glow. The burst comes before SetKey, so it is tinted by the old type.
    if (!fx_skilljingxiang) {
        if (next.type >= 6) {
            const char* glow = key == "BB"   ? "Img/Fx/prop_glow_4"
                               : key == "JZ" ? "Img/Fx/prop_glow_5"
                               : key == "JL" ? "Img/Fx/prop_glow_6"
                                             : nullptr;
            if (glow) {
                auto* g = MakeSprite(gameObject, "fx_prop", glow, {0, 0, 1}, 0.96f);
                hx::Destroy(g, 10.0f);
            }
        }
    } else {
        PlayFx("Img/Fx/colour_copy_burst", 0.6f, 0.8f);
        lastAnimation = "add";
        DestroyRef(fx_skilljingxiang);
    }
    // A power picture of the old kind goes with it; element marks stay and may add up.
    if (kind && kind->attributes != next.attributes) DestroyRef(fxPower);
    // Has to come after the comparison above, which needs the old kind, and before
    // MakePowerEffect, whose spider routine checks the current code.
    SetKey(key);
    isCheck = true;
    SetPicture(next.img);
    if (key == "JL")
        if (auto* p = img.get()) p->SetActive(false);
    MakePowerEffect(next.attributes, true);
    // Runs last because the count must include the flag MakePowerEffect may just have set.
    ShowCombination();
}

// Rebuilds pictures from the flags: a flag that is set gets its picture back if that is missing,
// and one still standing is not doubled. The laser flag uses the shared fxPower slot, so it yields
// to a power picture already there.
void BubbleObj::createfx() {
    if (skillbing && !fxElement[2]) fxElement[2] = Effect("fx_skillbing", ElementPicture(2), kElementZ[2]);
    if (skillmu && !fxElement[3]) fxElement[3] = Effect("fx_skillmu", ElementPicture(3), kElementZ[3]);
    if (skillbbb && !fxPower) fxPower = Effect("fx_skilljiguang", "Img/Fx/laser", -3);
    if (skillhuo && !fxElement[0]) fxElement[0] = Effect("fx_skillhuo", ElementPicture(0), kElementZ[0]);
    if (skilldian && !fxElement[1]) fxElement[1] = Effect("fx_skilldian", ElementPicture(1), kElementZ[1]);
}

// Draws a new key that depends on the current one. Only key and picture change; effects and skill
// flags stay as they were, unlike in ChangeTo.
void BubbleObj::ChangeToRandom() {
    PlayFx("Img/Fx/flash", 0.5f, 0.8f);
    isCheck = true;
    if (!Board()) return;
    SetKey(Board()->GetBubbleRandomKeyStep2(mBubbleData.key));
    SetPicture(kind->img);
}

void BubbleObj::ReadyBubbleChange() {
    const int a = Attributes();
    // A ready bubble that already carries an element (10 to 13), sword, elf or bomb keeps it; only
    // the others are drawn anew.
    if (a == 10 || a == 11 || a == 12 || a == 13 || a == 14 || a == 15 || a == 20) return;
    if (!Board()) return;
    SetKey(Board()->GetBubbleRandomKey1());
    SetPicture(kind->img);
}

// Dyes this bubble and the colour bubbles around it. Keys A to E are used as given, and any other
// argument draws one random colour that the whole splash shares.
void BubbleObj::Ranse(const std::string& changeKey) {
    auto* board = Board();
    if (!board) return;
    const bool plain =
        changeKey == "A" || changeKey == "B" || changeKey == "C" || changeKey == "D" || changeKey == "E";
    const std::string colour = plain ? changeKey : board->GetBubbleRandomKey1();
    const int row = mBubbleData.row, col = mBubbleData.col;
    ChangeTo(colour, false);
    const Around ring1 = BubbleSpawner::GetAround(row, col);
    std::vector<Cell> ring2;
    auto inRing1 = [&](const Cell& c) { return std::find(ring1.begin(), ring1.end(), c) != ring1.end(); };
    for (const Cell& f : ring1)
        for (const Cell& n : BubbleSpawner::GetAround(f.row, f.col)) {
            // The neighbours of the first ring overlap, so the centre, the first ring itself and
            // cells already listed are left out; each outer cell is kept once.
            if ((n.row == row && n.col == col) || inRing1(n)) continue;
            if (std::find(ring2.begin(), ring2.end(), n) != ring2.end()) continue;
            ring2.push_back(n);
        }
    auto dye = [&](const Cell& c, float flashAt, float changeAt) {
        BubbleObj* b = board->At(c.row, c.col);
        // Only colour bubbles take the dye: type and picture index must both be at most 5, so
        // special kinds inside the splash keep their kind.
        if (!b || b->isRemove || b->mType > 5 || !b->kind || b->kind->img > 5) return;
        // The bubble may vanish or start to pop before the delays run out. The ref turns up empty
        // in the first case, and the isRemove test made at change time stops the second.
        hx::Ref<BubbleObj> ref(b);
        hx::Tweens::DelayedCall(
            flashAt,
            [ref] {
                if (BubbleObj* t = ref.get()) t->PlayFx("Img/Fx/dye_flash", 0.5f, 0.8f);
            },
            b->gameObject);
        hx::Tweens::DelayedCall(
            changeAt,
            [ref, colour] {
                if (BubbleObj* t = ref.get())
                    if (!t->isRemove) t->ChangeTo(colour, false);
            },
            b->gameObject);
    };
    for (const Cell& c : ring1) dye(c, 0.2f, 0.7f);
    // Of the outer ring only the cells straight out from the centre are dyed. For a centre at row
    // 4, col 5 these are (4,3), (4,7), (2,4), (2,6), (6,4) and (6,6). They flash at 0.32 s against
    // 0.2 s for the inner ring, so the dye appears to spread.
    const Cell straight[6] = {{row, col - 2},     {row, col + 2},     {row - 2, col - 1},
                              {row - 2, col + 1}, {row + 2, col - 1}, {row + 2, col + 1}};
    for (const Cell& c : ring2)
        if (std::find(std::begin(straight), std::end(straight), c) != std::end(straight))
            dye(c, 0.32f, 0.72f);
    PlayFx("Img/Fx/dye_flash", 1.0f, 0.96f);
}

// Draws one of the allowed fills with equal chances. For the list {1, 3} the draw is 0 to 199; 150
// / 100 gives index 1 and so fill 3. An empty list leaves the bubble as it is.
void BubbleObj::tianchongRandom() {
    if (!isTianChong) return;
    const int n = static_cast<int>(ganList.size());
    const int d = hx::Random::Range(0, 100 * n - 1);
    if (n == 0) return;
    iTianChongIndex = ganList[std::clamp(d / 100, 0, n - 1)];
    PlayFx("Img/Fx/flash", 1.0f, 0.8f);
    // The old skin is found by name, so it has to be looked up before a new one with the same name
    // is made.
    if (auto* old = gameObject->Find("fillSkin")) hx::Destroy(old);
    MakeSprite(gameObject, "fillSkin", "Img/Fx/fill_" + std::to_string(iTianChongIndex), {0, 0, -0.5f},
               0.64f);
}

// Swaps the bubble for another of its own family. Colours draw freely from all five and may come
// out unchanged; the two special groups draw again until the key differs. Keys outside these
// families are left alone.
void BubbleObj::Boss3Change() {
    static const char* colours[] = {"A", "B", "C", "D", "E"};
    static const char* group1[] = {"F", "G", "H", "I", "J", "K"};
    static const char* group2[] = {"O", "L", "M", "N"};
    const std::string& key = mBubbleData.key;
    auto inGroup = [&](const char* const* g, int n) {
        for (int k = 0; k < n; ++k)
            if (key == g[k]) return true;
        return false;
    };
    std::string next = key;
    if (mType >= 1 && mType <= 5) {
        next = colours[hx::Random::Range(0, 4)];
    } else if (inGroup(group1, 6)) {
        while (next == key) next = group1[hx::Random::Range(0, 5)];
    } else if (inGroup(group2, 4)) {
        while (next == key) next = group2[hx::Random::Range(0, 3)];
    } else {
        return;
    }
    SetKey(next);
    SetPicture(kind->img);
}

// Finds the boss among the direct neighbours of this cell, or null when none of them carries the
// HBoss key.
BubbleObj* BubbleObj::bGetBoss() const {
    auto* board = Board();
    if (!board) return nullptr;
    for (const Cell& c : BubbleSpawner::GetAround(mBubbleData.row, mBubbleData.col))
        if (BubbleObj* b = board->At(c.row, c.col))
            if (b->mBubbleData.key == "HBoss") return b;
    return nullptr;
}

// Damages a boss standing next to this bubble and does nothing without one. The full number is
// taken from its HP, while the number shown over it stops at 9999.
void BubbleObj::CheckBoosCutHp(int iNumber) {
    BubbleObj* boss = bGetBoss();
    if (!boss) return;
    BoardHud::CutHp(iNumber);
    boss->lastAnimation = "hit";
    PlayBoss("hit");
    BoardHud::ShowScore(std::min(iNumber, 9999), boss, false, true, 0.1f, false);
}

void BubbleObj::BossSkill3() {
    if (auto* b = Board())
        if (b->Bossobj) {
            lastAnimation = "skill";
            PlayBoss("skill");
        }
}

// The spider is a still picture: the pose name is only stored in lastAnimation, and a short squash
// shows the change.
void BubbleObj::SwitchZhiZhu(hx::GameObject* obj, const std::string& animationName) {
    if (!obj) return;
    lastAnimation = animationName;
    hx::Tweens::PunchScale(obj, {0.12f, -0.08f, 0}, 0.4f);
}

hx::Routine BubbleObj::SpiderIdle() {
    // Each pose plays about a second; then the next is drawn: 30 % rest, 30 % one pose, 40 % the other.
    while (fxPower && Attributes() == 30) {
        co_await hx::Wait(1.2f);
        // Tested again after the wait, because in those 1.2 s the bubble may have begun to pop or
        // fall, and remove takes the figure out of fxPower for its own ending.
        if (!fxPower || isRemove || isFall) break;
        const int r = hx::Random::Range(0, 99);
        SwitchZhiZhu(fxPower.get(), r < 30 ? "static" : r <= 59 ? "pose1" : "pose2");
    }
}

void BubbleObj::PlayZhiZhuSi(BubbleObj* target) {
    if (!target) return;
    const hx::Vec3 from = gameObject->transform.position();
    const hx::Vec3 to = target->gameObject->transform.position();
    auto* web = MakeSprite(FxLayer(), "web_shot", "Img/Fx/web_shot", {}, 0.32f);
    web->transform.SetPosition(hx::Vec3{from.x, from.y, -15});
    hx::Ref<BubbleObj> ref(target);
    hx::Ref<hx::GameObject> shot(web);
    // The thread flies at 5 units a second, so a target 2 units away is reached after 0.4 s. The
    // web is put on only then, and if the target is gone by that time, only the sound and the
    // clean-up remain.
    const float d = hx::Vec2::Distance(from.xy(), to.xy());
    hx::Tweens::Move(web, {to.x, to.y, -15}, d / 5).SetEase(hx::Ease::Linear).OnComplete([ref, shot] {
        BoardSound::Play("b_spider_web_attach");
        if (BubbleObj* t = ref.get()) t->AddTop();
        if (auto* s = shot.get()) hx::Destroy(s);
    });
}

void BubbleObj::fx_mofa_elf_selectFunc() {
    auto* sel = MakeSprite(gameObject, "fx_mofa_elf_select", "Img/Fx/magic_glow", {0, 0, -1}, 0.8f);
    hx::Tweens::Rotate(sel, 180, 1.0f).SetEase(hx::Ease::Linear);
}

// Gives the background its plain colour back. Each bubble the elf power takes calls this from
// remove, but the shared flag lets only the first call act.
void BubbleObj::ReturnYaping() {
    auto* dm = DataManager::Instance();
    if (!dm->byaping) return;
    dm->byaping = false;
    if (auto* bg = BoardHud::GameBG())
        if (auto* sr = bg->GetComponent<hx::SpriteRenderer>()) sr->color = hx::Color::White();
}

void BubbleObj::diandian() {
    // The scatter outlives the bubble, so it runs on the scene-surviving runner.
    const hx::Vec3 at = gameObject->transform.position();
    WorldFx(at, "Img/Cover/dust_1", 0.6f, 0.8f);
    WorldFx(at, "Img/Cover/dust_3", 0.9f, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Removal

void BubbleObj::ResetPos() {
    auto* board = Board();
    if (!board || !OnGrid()) return;
    // A move still running would carry the bubble away from its anchor again, so it is stopped
    // before the position is set. The z is kept, and a bubble off the grid is not touched.
    hx::Tweens::Kill(gameObject);
    const hx::Vec2 a = board->AnchorPos(mBubbleData.row, mBubbleData.col);
    gameObject->transform.SetPosition(hx::Vec3{a.x, a.y, gameObject->transform.position().z});
}

// Bursts the cloud once; the flag holds back later calls. Its copy grows from 0.05 s to 0.30 s
// while it fades over 0.3 s, so it is invisible when destroyed at 0.35 s.
void BubbleObj::PlayRemoveCloud() {
    if (!fx_cloud_obj || fxCloudIsRemove) return;
    DestroyRef(fx_cloud_obj);
    fxCloudIsRemove = true;
    auto* burst = MakeSprite(gameObject, "cloud_burst", "Img/Cover/cloud", {0, 0, -1}, 0.64f);
    burst->transform.localScale = {0.6f, 0.6f, 1};
    hx::Tweens::Scale(burst, 1.0f, 0.25f).SetDelay(0.05f);
    if (auto* sr = burst->GetComponent<hx::SpriteRenderer>()) hx::Tweens::Fade(sr, 0, 0.3f);
    hx::Destroy(burst, 0.35f);
}

void BubbleObj::PlayRemoveGanran() {
    // A G bubble keeps its web, and remove likewise lets a popping G leave its neighbours' covers
    // alone.
    if (!fx_ganran_obj || fxganranIsRemove || mBubbleData.key == "G") return;
    PlayFx("Img/Cover/web", 1.0f, 0.64f);
    DestroyRef(fx_ganran_obj);
    fxganranIsRemove = true;
    BoardSound::Play("b_spider_web_destroy");
}

// Shows and books points for this bubble. Below 1 nothing happens; with bwin100fen any other
// amount becomes 100, so 750 pays 100. Levels with bBossHuang, and bubbles with isAddScore off,
// pay nothing here.
void BubbleObj::AddScore(int score) {
    if (score < 1) return;
    if (bwin100fen) score = 100;
    if (isAddScore && !LevelManager::Instance()->bBossHuang)
        BoardHud::ShowScore(score, this, false, true, 0.1f, false);
}

// The entry for every pop and for the end of a caught falling bubble; a second call on a bubble
// already going does nothing. isFallBubble skips the pop and its points, delaytime is passed to
// the remove coroutine, bskill lets the hit hurt the boss, and bboss3Kill makes the pop damage a
// boss beside it.
void BubbleObj::RemoveBubble(bool isFallBubble, float delaytime, bool bskill, bool bboss3Kill) {
    if (isRemove) return;
    auto* board = Board();
    // Until the level is won the boss cannot be removed: a power hit costs it 5 HP and any other
    // hit does nothing. After the win it goes on like other bubbles.
    if (mBubbleData.key == "HBoss") {
        if (!PassLevel::bWin) {
            if (bskill) {
                BoardRecorder::Event("boss_hit");
                BoardHud::CutHp(5);
                if (board && board->Bossobj) {
                    lastAnimation = "hit";
                    PlayBoss("hit");
                }
                BoardHud::ShowScore(5, this, false, true, 0.1f, false);
            }
            return;
        }
        BoardSound::Play("sfx_snails_scared");
    }
    // A bubble without a cell just disappears, with no points and no entry in the record.
    if (!OnGrid()) {
        hx::Destroy(gameObject);
        return;
    }
    if (isTianChong && !isFallBubble && PassLevel::action)
        PassLevel::action->playTianChong(this, iTianChongIndex);
    // The chain breaks at any hit, but a plain match is used up by it: the bubble stays with
    // isRemove still false, and the next hit can pop it. A fall, a power, or an element the bubble
    // itself carries goes straight through.
    if (fx_lian_obj) {
        DestroyRef(fx_lian_obj);
        PlayFx("Img/Cover/chain", 1.0f, 0.64f);
        BoardSound::Play("b_lock_destroy");
        const bool byPower = isRemoveByJian || isRemoveByTiechi || isRemoveBy2he || isRemoveBy3he ||
                             isRemoveBy4he || isRemoveByShangdian || isRemoveByMuQiu || isRemoveByJingling ||
                             isRemoveByBing || isRemoveByHuo || isRemoveByzhadan || skillbing || skillhuo ||
                             skillbbb || skillmu || skilldian;
        if (!isFallBubble && !byPower) return;
    }
    if (fx_suo_obj) removesuo();
    // Dust and energy glow pay out only on a pop. A bubble that falls takes them along without an
    // effect.
    if (!isFallBubble) {
        if (fx_DianDian_obj) {
            DestroyRef(fx_DianDian_obj);
            diandian();
        }
        if (DownBubble_energy_glowObj) {
            DestroyRef(DownBubble_energy_glowObj);
            if (PassLevel::action)
                PassLevel::action->AddMofaball(gameObject->transform.position(), iDownType);
        }
    }
    if (board) {
        const hx::Vec2 a = board->AnchorPos(mBubbleData.row, mBubbleData.col);
        // A popping bubble is snapped to its anchor so its effects play on the cell. One that is
        // falling stays where physics has carried it.
        if (!isFall) {
            hx::Tweens::Kill(gameObject);
            gameObject->transform.SetPosition(hx::Vec3{a.x, a.y, gameObject->transform.position().z});
        }
    }
    // Set before the neighbours are visited: the cells of a big bubble call RemoveBubble on each
    // other, and this flag ends that exchange.
    isRemove = true;
    if (kind && kind->shape == 2 && board) {
        // A big bubble goes as a whole, and only itself: the drawing cell takes the hidden cells of its
        // own kind around it, a hidden cell takes the drawing cell it belongs to. Plain neighbours stay
        // (they are not part of the shape), and so does a second big bubble of the same kind beside
        // this one, whose drawing cell is its own.
        const bool drawing = mBubbleData.i == 0;
        for (const Cell& c : BubbleSpawner::GetAround(mBubbleData.row, mBubbleData.col)) {
            BubbleObj* n = board->At(c.row, c.col);
            if (!n || n->isRemove || n->mBubbleData.key != mBubbleData.key) continue;
            if (drawing != (n->mBubbleData.i == 0)) n->RemoveBubble(false, 0, false, true);
        }
    }
    if (board && board->RemoveParent) gameObject->SetParent(board->RemoveParent.get(), true);
    if (!isFallBubble) {
        // The cell is freed now and not at the end of the animation, so the board reads it as
        // empty during the delay. It is left alone if another bubble already sits there.
        if (board && board->At(mBubbleData.row, mBubbleData.col) == this)
            board->SetAt(mBubbleData.row, mBubbleData.col, nullptr);
        // Without body and collider, the bubble can no longer be hit while it plays its end.
        if (auto* rb = GetComponent<hx::Rigidbody2D>()) hx::Destroy(rb);
        if (auto* col = GetComponent<hx::CircleCollider2D>()) hx::Destroy(col);
        BoardRecorder::Popped(mBubbleData);
        StartCoroutine(remove(delaytime, bboss3Kill));
    } else {
        // No points here: BubbleFall has already reported the catch to the bucket before it calls
        // this.
        ClearPowerEffects();
        hx::Destroy(gameObject);
    }
}

hx::Routine BubbleObj::remove(float time, bool bBoss3Remove) {
    // Every pop waits for its turn, a zero delay too: it goes on only after the shot's resolution
    // has finished. So its points read the combo with this shot already counted (the fifth match in
    // a row pays 20 a bubble, 500 an element bubble), and a power started by a neighbour of the shot
    // finds the shot's group already removing: the group pops as the group, never as the power's.
    co_await hx::Wait(time);
    auto* board = Board();
    if (isRemoveByJingling) ReturnYaping();
    // Neighbours that stay on the board lose cloud and web when something pops beside them; those
    // already going clear their own covers further down.
    if (mBubbleData.key != "G" && board)
        for (const Cell& c : BubbleSpawner::GetAround(mBubbleData.row, mBubbleData.col))
            if (BubbleObj* n = board->At(c.row, c.col))
                if (!n->isRemove) {
                    n->PlayRemoveCloud();
                    n->PlayRemoveGanran();
                }
    if (mBubbleData.key == "RS") {
        // This gives the popping bubble a colour as well, so the code and type read below are
        // those of the colour and no longer those of RS.
        Ranse("");
        co_await hx::Wait(0.3f);
    }
    // Spreads a group's pops into a ripple: index 4 waits 0.2 s, and its own covers go slightly
    // earlier, at 0.18 s. Index 0 would give a negative time for the covers, hence the max with 0
    // below.
    const float p = iRemoveIndex * 0.05f;
    {
        hx::Ref<BubbleObj> self(this);
        hx::Tweens::DelayedCall(
            std::max(0.0f, p - 0.02f),
            [self] {
                if (BubbleObj* b = self.get()) {
                    b->PlayRemoveCloud();
                    b->PlayRemoveGanran();
                }
            },
            gameObject);
    }
    if (PassLevel::action) PassLevel::action->SaveKillBubble();
    // The spider is a figure, not a power effect: it stays to play its own end below.
    hx::Ref<hx::GameObject> spider;
    if (Attributes() == 30) {
        // Moved out of fxPower so that ClearPowerEffects does not destroy the figure; the empty
        // ref also stops SpiderIdle.
        spider = fxPower;
        fxPower.Reset();
    }
    ClearPowerEffects();
    DestroyRef(fx_skilljingxiang);

    // A true result means a power now owns the bubble's ending: the element branch below then
    // returns without destroying the object.
    const bool powerTook = checkSkill();

    const int m = ComboFactor();
    const bool bigMark = isRemoveByShangdian || isRemoveByMuQiu || isRemoveByBing || isRemoveByHuo ||
                         isRemoveBy3he || isRemoveBy4he;
    // With a combo of ten or more m is 3, so a plain pop pays 30 and one taken by a listed power
    // 750. Removal by bomb, sword, elf or spikes is not in that list and pays the lower rate.
    int s = bigMark ? 250 * m : 10 * m;

    if (isRemoveBy3he) {
        PlayFx("Img/Fx/band_glow", 1.3f, 1.2f);
        co_await hx::Wait(1.3f);
    }
    if (auto* figure = spider.get()) {
        lastAnimation = "remove";
        hx::Tweens::Scale(figure, 0.0f, 0.333f).SetEase(hx::Ease::InBack);
        co_await hx::Wait(0.333f);
    }
    // A four-element removal holds the bubble for 1 s, shrinks it, and ends its glow after 2.3 s
    // in all; only then does the scoring below run.
    if (isRemoveBy4he) {
        hx::Tweens::Scale(gameObject, 0.0f, kShrink).SetDelay(1.0f);
        co_await hx::Wait(1.0f);
        PlayFx("Img/Fx/band_glow", 1.3f, 1.2f);
        co_await hx::Wait(1.3f);
    }

    const int a = Attributes();
    const int t = mType;
    // Element bubbles pay 250 times the factor however they were removed, and skip everything
    // below, including the boss damage.
    if ((a >= 10 && a <= 13) || ElementCount() > 0) {
        AddScore(250 * m);
        if (!powerTook) {
            // Without a power to take it over the bubble bursts like a plain one.
            PlayFx("Img/Fx/explosion", 0.6f, 1.0f);
            co_await hx::Wait(0.04f);
            hx::Destroy(gameObject);
        }
        co_return;
    }
    if (a == 100 || a == 101) {
        AddScore(s);
        if (p > 0) co_await hx::Wait(p);
        hx::Tweens::Scale(gameObject, 0.0f, kShrink);
        co_await hx::Wait(kShrink);
        // Each cell of a big elf scores and shrinks, but only the drawing cell frees the elf, so
        // one bubble gives one elf.
        if (mBubbleData.i == 0) {
            if (PassLevel::action) PassLevel::action->CreateFlyBubbleObj(this, a);
            // The freed elf springs up out of its bubble.
            hx::GameObject* layer = FxLayer();
            const hx::Vec3 at = gameObject->transform.position();
            auto* elf = MakeSprite(layer, "FXELFIN",
                                   a == 100 ? "Img/Figure/elf_small_free" : "Img/Figure/elf_big_free", {},
                                   a == 100 ? 0.64f : 0.96f);
            elf->transform.SetPosition(hx::Vec3{at.x, at.y, -30});
            // The elf rises for 1 s and fades from 0.8 s to 1.2 s, when it is destroyed. It hangs
            // on the effects layer, so it outlives the bubble destroyed below.
            hx::Tweens::Move(elf, {at.x, at.y + 1.6f, -30}, 1.0f).SetEase(hx::Ease::OutSine);
            if (auto* sr = elf->GetComponent<hx::SpriteRenderer>())
                hx::Tweens::Fade(sr, 0, 0.4f).SetDelay(0.8f);
            hx::Destroy(elf, 1.2f);
        }
        hx::Destroy(gameObject);
        co_return;
    }
    // These types have their own ending unless fire or ice took them. Each case returns, so it
    // skips the ripple delay, the boss damage and the step calls further down.
    if (!isRemoveByHuo && !isRemoveByBing) {
        switch (t) {
            case 7:
                co_await OwnPop("b_air", 0.5f, true, s);
                co_return;
            case 8:
                co_await OwnPop("b_stone", 0.933f, false, s);
                co_return;
            case 9:
                co_await OwnPop(nullptr, 0.93f, false, s);
                co_return;
            case 10:
                co_await OwnPop("b_guadian", 1.0f, false, s);
                co_return;
            case 11:
                co_await OwnPop("b_ice", 0.867f, false, s);
                co_return;
            case 19: {
                AddScore(s);
                co_await hx::Wait(0.5f);
                hx::Tweens::Scale(gameObject, 0.0f, kShrink);
                PlayFx("Img/Fx/magic_glow", 3.0f, 1.2f);
                co_await hx::Wait(3.0f);
                hx::Destroy(gameObject);
                co_return;
            }
            default:
                break;
        }
    }
    if (bBoss3Remove) CheckBoosCutHp(2);
    // Type 17 pays the high rate whatever removed it.
    if (t == 17) s = 250 * m;
    if (p > 0) co_await hx::Wait(p);
    hx::Tweens::Scale(gameObject, 0.0f, kShrink);
    co_await hx::Wait(kShrink);
    AddScore(s);
    // Both calls receive this bubble, so they have to come before any of the Destroy calls below.
    if (a == 8 && PassLevel::action) PassLevel::action->UseBushu(this);
    if (a == 7 && PassLevel::action) PassLevel::action->AddBushu(this);
    // A pop started with a delay ends here, without burst or sound, unless one of these four
    // powers took it. With delay 0 it goes on to the full burst.
    if (time != 0 && !isRemoveByShangdian && !isRemoveByMuQiu && !isRemoveByJingling && !isRemoveByzhadan) {
        hx::Destroy(gameObject);
        co_return;
    }
    float effect = 0.6f;
    if (isRemoveByMuQiu) {
        // Bubbles marked by isRemoveByDBHUO or lightning burst without a sound of their own, here
        // and in the branch below.
        if (!isRemoveByDBHUO && !isRemoveByShangdian) BoardSound::Play("b_boom");
        effect = 0.733f;
        PlayFx("Img/Fx/wood_column", effect, 0.96f);
    } else {
        if (isRemoveByTiechi)
            BoardSound::Play("b_spikey");
        else if (!isRemoveByJingling && !isRemoveByDBHUO && !isRemoveByShangdian)
            BoardSound::Play("b_boom");
        PlayFx("Img/Fx/pop_1", effect, 0.96f);
    }
    co_await hx::Wait(effect);
    hx::Destroy(gameObject);
}

// The ending shared by types with their own sound and length; sound may be null. The points come
// at once, and the object is destroyed when the effect time is over. Without shrinkFirst the
// bubble stays visible until then.
hx::Routine BubbleObj::OwnPop(const char* sound, float effect, bool shrinkFirst, int s) {
    if (sound) BoardSound::Play(sound);
    if (shrinkFirst) hx::Tweens::Scale(gameObject, 0.0f, kShrink);
    AddScore(s);
    PlayFx("Img/Fx/pop_2", effect, 0.96f);
    co_await hx::Wait(effect);
    hx::Destroy(gameObject);
}

// Detaches the bubble and lets it drop. It does not check isFall or isRemove itself, so callers
// must not pass a bubble that is already going. isFall is set first, since RemoveBubble and the
// deadline trigger both read it.
void BubbleObj::FallBubble(bool bisFlyLevel) {
    auto* board = Board();
    isFall = true;
    hx::Tweens::Kill(gameObject);
    PlayRemoveCloud();
    PlayRemoveGanran();
    // Freed before physics starts, so the cell can be filled again while this bubble is still on
    // its way down.
    if (board && board->At(mBubbleData.row, mBubbleData.col) == this)
        board->SetAt(mBubbleData.row, mBubbleData.col, nullptr);
    BoardRecorder::Fell(mBubbleData);
    if (board && board->FallParent) gameObject->SetParent(board->FallParent.get(), true);
    hx::Vec3 p = gameObject->transform.position();
    gameObject->transform.SetPosition(hx::Vec3{p.x, p.y, -8});
    gameObject->layer = kLayerFalling;
    auto start = [this, bisFlyLevel] {
        // A sideways push of a - b: -1..1, or -4..4 in flying-elf levels.
        const int hi = bisFlyLevel ? 4 : 1;
        const int a = hx::Random::Range(0, hi);
        const int b = hx::Random::Range(0, hi);
        StartFallingBody({static_cast<float>(a - b), 0});
    };
    if (bisFlyLevel) {
        // In flying-elf levels the bubble first hops 1.5 units in 0.2 s, and gets its body only
        // when the hop ends, so gravity does not work against the tween.
        hx::Tweens::MoveY(gameObject, p.y + 1.5f, 0.2f).SetEase(hx::Ease::OutSine).OnComplete(start);
    } else {
        start();
    }
}

// Turns the bubble into a physics body, reusing components it already has. The push is added to
// the present velocity, not set in its place. The collider must be solid for the bubble to bounce,
// and BubbleFall then takes over the bucket catch, the exit at the bottom and the time limit.
void BubbleObj::StartFallingBody(hx::Vec2 push) {
    auto* body = GetComponent<hx::Rigidbody2D>();
    if (!body) body = AddComponent<hx::Rigidbody2D>();
    body->bodyType = hx::Rigidbody2D::BodyType::Dynamic;
    body->gravityScale = 1;
    body->mass = 0.5f;
    body->linearDrag = 0.3f;
    body->freezeRotation = false;
    body->SetVelocity(body->velocity() + push);
    auto* col = GetComponent<hx::CircleCollider2D>();
    if (!col) col = AddComponent<hx::CircleCollider2D>();
    col->isTrigger = false;
    col->radius = 0.3f;
    if (auto* board = Board()) col->material = board->fallPhysicsMaterial2D;
    if (!GetComponent<BubbleFall>()) AddComponent<BubbleFall>();
}

// Covers a bubble destroyed without passing through RemoveBubble or FallBubble, so the board keeps
// no pointer to it. The comparison protects a bubble that has since taken the cell.
void BubbleObj::OnDestroy() {
    auto* board = Board();
    if (board && OnGrid() && board->At(mBubbleData.row, mBubbleData.col) == this)
        board->SetAt(mBubbleData.row, mBubbleData.col, nullptr);
}

// Drops a bubble that touches the deadline in flying-elf levels. It acts only while play is
// running and the bubble sits on the grid; flying elves are exempt, and so is anything already
// popping or falling.
void BubbleObj::OnTriggerEnter2D(hx::Collider2D* other) {
    if (!other || other->gameObject->tag != FlyBg::kTag) return;
    auto* lm = LevelManager::Instance();
    if (!lm->bflylevel || isFall || isRemove || !OnGrid() || PassLevel::bWin || !lm->bstartbubble ||
        bflyobjstatePeople || !RemoveController::bwhileturestart)
        return;
    // The level's own bubbles come armed; a shot that stuck is armed by its first touch.
    if (!bflyobjstate) {
        bflyobjstate = true;
        return;
    }
    BoardSound::Play("sfx_bubbles_deadlline");
    BoardRecorder::Event("deadline drops " + std::to_string(mBubbleData.row) + "," +
                         std::to_string(mBubbleData.col));
    // Passing true asks for the hop and the wider sideways push. It also sets isFall, so further
    // touches of the line return at the guard above.
    FallBubble(true);
    lastAnimation = "fall";
    if (RemoveController::Instance) RemoveController::Instance->isFallBubbleCheck = true;
}
