#pragma once
// BubbleObj: one bubble — on the board, at the shooter, or the flying elf. Its kind code decides its
// colour, picture and power (the "Bubble" table); covers (lock, cloud, chain, dust, door, web) and the
// energy under-layer sit on it as child objects. This class also carries the removal side: how one
// bubble leaves the board, what it scores, and how a detached bubble falls.
#include <string>
#include <vector>

#include "board/BUBBLEDATA.h"
#include "board/BubbleKind.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace hx {
class SpriteRenderer;
}

class BubbleObj : public hx::Component {
  public:
    // ---- identity ----
    BUBBLEDATA mBubbleData;
    int mType = 0;
    const BubbleKind* kind = nullptr;  ///< row of mBubbleData.key in the bubble table

    // ---- removal state ----
    bool isReadyRemove = false, isRemove = false, isFall = false, isCheck = false;
    int iRemoveIndex = 0;
    bool isRemoveBy2he = false, isRemoveBy3he = false, isRemoveBy4he = false, isRemoveBybbb = false,
         isRemoveByBing = false, isRemoveByHuo = false, isRemoveByDBHUO = false, isRemoveByJian = false,
         isRemoveByJingling = false, isRemoveByMuQiu = false, isRemoveByShangdian = false,
         isRemoveByTiechi = false, isRemoveByzhadan = false;
    bool isAddScore = true;
    bool bwin100fen = false;

    // ---- powers the bubble carries ----
    bool skillhuo = false, skillmu = false, skilldian = false, skillbing = false, skillbbb = false,
         skillzhadan = false, skilljingling = false, skilljiang = false;

    // ---- covers ----
    hx::Ref<hx::GameObject> fx_suo_obj, fx_cloud_obj, fx_lian_obj, fx_DianDian_obj, SubMenObj, fx_ganran_obj;
    bool bMenOpen = false;
    bool fxganranIsRemove = false, fxCloudIsRemove = false;

    // ---- under-layer ----
    int iDownType = 0;
    hx::Ref<hx::GameObject> DownBubble_energy_glowObj;

    // ---- figures and special state ----
    hx::Ref<hx::GameObject> fx_elfinObj, fx_bigElfObj;
    bool b_BossHuangChong = false;
    bool isTianChong = false;
    std::vector<int> ganList;  ///< bucket codes 1..4 of the active buckets (fill bubble)
    int iTianChongIndex = 0;
    bool BbossInit = false;
    bool bflyobjstate = false, bflyobjstatePeople = false;
    hx::Ref<hx::GameObject> fx_flyobj_;

    // ---- presentation objects ----
    hx::Ref<hx::GameObject> img;           ///< the picture
    hx::Ref<hx::GameObject> fxPower;       ///< effect of the kind's "attributes"
    hx::Ref<hx::GameObject> fxElement[4];  ///< fire, lightning, ice, wood marks of a ready bubble
    hx::Ref<hx::GameObject> fxCombo;       ///< three- or four-element effect
    hx::Ref<hx::GameObject> fxGlow;        ///< glow behind sword, elf and bomb shots
    hx::Ref<hx::GameObject>
        fx_skilljingxiang;  ///< colour-copy effect (its removal effect is prepared hidden)
    hx::Ref<hx::GameObject> fxCopyRemove;
    /// Name of the last animation played on the door, the spider, the elf (tests read these).
    std::string lastAnimation;

    // ---- set-up and change (kinds) ----
    void InitData(const BUBBLEDATA& data, bool isReadyBubble, bool bBossHuang);
    void InitDataFly(const BUBBLEDATA& data);
    void InitTop(const BUBBLEDATA& data);
    void InitDown(const BUBBLEDATA& data);
    void AddTop();
    void SetBubble(int row, int col);
    void ChangeTo(const std::string& key, bool bBossChange);
    void ChangeToRandom();
    void ReadyBubbleChange();
    void Ranse(const std::string& changeKey);
    void Boss3Change();
    void createfx();
    void tianchongRandom();
    void SubDoor(bool bopen, bool binit);
    void removesuo();
    void removemen();
    void ShowElfCenter(const std::string& key);
    /// First neighbour holding the boss body ("HBoss"), or none.
    BubbleObj* bGetBoss() const;
    void CheckBoosCutHp(int iNumber);
    void BossSkill3();
    void SwitchZhiZhu(hx::GameObject* obj, const std::string& animationName);
    void PlayZhiZhuSi(BubbleObj* target);
    void fx_mofa_elf_selectFunc();
    void ReturnYaping();
    void diandian();

    // ---- removal ----
    void RemoveBubble(bool isFallBubble, float delaytime, bool bskill, bool bboss3Kill);
    hx::Routine remove(float time, bool bBoss3Remove);
    void AddScore(int score);
    void FallBubble(bool bisFlyLevel);
    /// The end bonus launches this ready bubble as a firework: launch index v, c shots left when the
    /// bonus began.
    void GameOverShootBubble(int v, int c);
    /// The bonus bubble's pop in the air, worth the level's current end bonus.
    hx::Routine IEDesc(float after);
    void PlayRemoveCloud();
    void PlayRemoveGanran();
    void ResetPos();
    /// The power of a popping bubble. Returns true when a power took over the bubble's object.
    bool checkSkill();

    // ---- powers (the areas a power clears around this bubble's cell) ----
    /// The bursts a power plays on its bubble.
    enum class SkillFx { Bomb, Fire, Wood, Lightning, Ice, Laser, Band3Bg, Band3Burst, Band4Burst, Band4Bg };
    static constexpr float kBombTime = 0.6f, kFireTime = 1.52f, kWoodTime = 1.2f, kLightningTime = 0.733f,
                           kIceTime = 1.44f, kLaserTime = 1.16f;
    static constexpr float skill3hebgTime = 2.67f, kBand3BurstTime = 1.6f, kBand3Delay = 2.1f;
    static constexpr float kBand4BurstTime = 7.0f, kBand4BgDelay = 1.06f, kBand4BgTime = 3.0f,
                           kBand4Delay = 2.5f;
    /// The wood power may still take its one hit from the boss.
    bool bmuBoss5 = false;
    void RemoveZhadan();
    void RemoveHuo();
    void RemoveShandian();
    void RemoveBing();
    void RemoveMu();
    void RemoveBongbongbong();
    void RemoveBoss5mu(BubbleObj* obj, float fdelay);
    /// Shrinks this bubble to nothing at once.
    void scaleFX();
    /// Plays a power's burst at this bubble for `fxtime` seconds; with isRemove the bubble itself goes
    /// two short waits later while the burst plays on.
    void _PlayFX(SkillFx effect, float fxtime, bool isRemove);

    // ---- helpers ----
    int Attributes() const { return kind ? kind->attributes : 0; }
    int ElementCount() const { return int(skillhuo) + int(skillmu) + int(skilldian) + int(skillbing); }
    bool OnGrid() const { return !(mBubbleData.row == -1 && mBubbleData.col == -1); }
    /// A cover that keeps a bubble out of a colour group.
    bool BlocksGroup() const { return fx_lian_obj || fx_ganran_obj || (SubMenObj && !bMenOpen); }
    void SetPicture(int imgIndex);

    void OnDestroy() override;
    /// Fly levels: the deadline arms a bubble at its first touch and drops it at the next.
    void OnTriggerEnter2D(hx::Collider2D* other) override;

  private:
    /// Turns the bubble into a falling body (gravity 1, mass 0.5, drag 0.3, radius 0.3) with `push`
    /// added to its velocity; the buckets and the floor take it from there.
    void StartFallingBody(hx::Vec2 push);
    void RunSingle(int power);
    void RunPair();
    /// The second half of a two-element power, once the first burst has ended (0: none, P just goes).
    static hx::Routine PairSecondHalf(hx::Ref<BubbleObj> self, float wait, int power);
    void RunBand3();
    void RunBand4();
    /// Runs the area of one power (bomb 20, fire 10, lightning 11, ice 12, wood 13, laser 32).
    void RunArea(int power);
    void MakePowerEffect(int attributes, bool fromChange);
    void ClearPowerEffects();
    void ShowCombination();
    hx::GameObject* AddCover(const std::string& name, const std::string& picture, float z);
    hx::GameObject* Effect(const std::string& name, const std::string& picture, float z, float size = 0.8f);
    void PlayFx(const std::string& picture, float seconds, float size = 0.96f);
    void SetKey(const std::string& key);
    /// The pops of stone, air, thorn, hook and ice-block kinds: their sound, their effect, then gone.
    hx::Routine SpiderIdle();
    hx::Routine OwnPop(const char* sound, float effect, bool shrinkFirst, int s);
};
