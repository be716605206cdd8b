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
    void PlayRemoveCloud();
    void PlayRemoveGanran();
    void ResetPos();
    /// The power of a popping bubble. Returns true when a power took over the bubble's object.
    bool checkSkill();

    // ---- helpers ----
    int Attributes() const { return kind ? kind->attributes : 0; }
    int ElementCount() const { return int(skillhuo) + int(skillmu) + int(skilldian) + int(skillbing); }
    bool OnGrid() const { return !(mBubbleData.row == -1 && mBubbleData.col == -1); }
    /// A cover that keeps a bubble out of a colour group.
    bool BlocksGroup() const { return fx_lian_obj || fx_ganran_obj || (SubMenObj && !bMenOpen); }
    void SetPicture(int imgIndex);

    void OnDestroy() override;

  private:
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
