#pragma once
// PassLevel: the referee of a level. It counts the goal (elves set free and flown to the goal icon),
// declares the win the moment the last elf is freed, runs the win through the banner, the clear-out
// and the end bonus to the result, carries a dare run from stage to stage, keeps the level's kill and
// catch counters for the tasks, gives and takes shots for the shot bubbles, and plays the shooter
// girl's reactions to the play.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class BubbleObj;
namespace hx {
class SkeletonAnimation;
class Text;
}  // namespace hx

class PassLevel : public hx::Component {
  public:
    static inline PassLevel* action = nullptr;
    static inline bool bGameStart = false;
    static inline bool bWin = false;
    /// Polls the win check makes at most before it hands the result over anyway.
    static constexpr int kMaxPolls = 11;
    /// The levels whose first win shows the booster tip (when the build asks for it).
    static constexpr int kSkillTipLevels[3] = {13, 17, 27};

    bool bOver = false;
    int iMubiaoSum = 0;
    int iMubiaoType = 0;
    int iNowMubiaoTmpCount = 0;
    int iNowMubiaoCount = 0;
    int iKillBubbleCount = 0;
    int iDownGangCount = 0;
    int icount = 0;
    int iFaultCombo = 0;
    int iNowUpdateWait = 0;
    /// An elf was freed since the last shot: the girl's cheers wait.
    bool bThisOnePlayAni = false;
    /// Shots counted by the girl for her voice (a cycle of six).
    int iShootVoiceIndex = 0;

    hx::Ref<hx::GameObject> FlyFatherObj, FlyToObj, mibiaoIconObj, AddAndCutObj, levelUP;
    hx::Ref<hx::Text> mubiaoCountText;
    /// The shooter girl and her sweat drop.
    hx::Ref<hx::SkeletonAnimation> girl;
    hx::Ref<hx::GameObject> liuhanObj;
    /// Where the result went: "" while the level runs, then the screen or step the win handed over to
    /// ("WinPanmove", "BossReward", "SkillTip", "DareWinUI", "NextDareStage").
    std::string sResult;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- goal ----
    void InitMubiao();
    void SaveKillBubble() { ++iKillBubbleCount; }
    void SaveDownGang() { ++iDownGangCount; }
    /// An elf bubble popped: its elf is set free and flies to the goal icon.
    void CreateFlyBubbleObj(BubbleObj* obj, int attributes);
    void Fly(hx::GameObject* figure);
    void DescObj(hx::GameObject* figure);
    void UpdateMubiao();
    /// The win: the girl cheers, the banner (or, on a dare stage, the clear-out) follows. Once a level.
    void FlyOver();
    /// The boss health is gone: the boss level is won.
    void BossDefeated();
    /// The flying elf escaped: it flies to the goal icon.
    void CreateFlyBubbleObj2();
    void DescObj2_flyLevel(hx::GameObject* figure);

    // ---- result ----
    hx::Routine IECheckWin();
    void huangbosswin();
    /// Nothing is popping or falling any more.
    bool CheckDown() const;
    /// Adds this level's kills and catches to the stored totals and the tasks (the win screen calls it).
    void SaveUserTask();

    // ---- shots ----
    void AddBushu(BubbleObj* obj);
    void UseBushu(BubbleObj* obj);
    /// A shot-change copy reached the counter.
    void DesBubbleFlyObj(hx::GameObject* obj, int imoveCount);
    void Liuhan();
    void KillLiuhan();
    /// A fill bubble popped: its power flies to its bucket (index 1..4 = buckets 1, 2, 4, 5).
    void playTianChong(BubbleObj* obj, int index);
    /// An energy under-layer popped: its ball flies to its bucket (type 1..4 = buckets 1, 2, 4, 5).
    void AddMofaball(hx::Vec3 from, int type);

    // ---- the girl ----
    void BubbleReady();
    void BubbleFire();
    void CancelFireBubble();
    void ChangeBubble();
    void GirlAni_lively1(bool b);
    void GirlAni_happy2(bool b);
    void GirlAni_fault(bool b);
    /// The flying elf's animation.
    void SwitchoverElfAni(const std::string& name, bool loop);
    /// Name of the girl's animation now playing (or holding its last pose).
    std::string GirlAnimation() const;

  private:
    /// Plays a reaction; one-shots fall back to breathing when they end.
    void Girl(const std::string& name, bool loop = false);
    hx::Routine IdleWatch();
    hx::Routine DareNext();
    hx::Routine Celebrate();
    void FlyToIcon(hx::GameObject* figure, float delay, bool flyLevel);
    void FlyToBucket(hx::Vec3 from, int bucketCode, const std::string& picture);
    hx::Vec3 CounterPos() const;
    bool bFlyOver_ = false;
    bool bWinChecked_ = false;
};
