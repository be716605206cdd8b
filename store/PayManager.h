#pragma once
// PayManager: the inventory operations — diamonds, coins, boosters (permanent and timed), lives
// purchases. None of them checks the balance: the calling window compares price and balance first.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "store/GDPType.h"

class PayManager : public hx::Component {
public:
    static inline PayManager* action = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void ExpendGDP(int iMoney, GDPType _GDPType, int iCount, int iSkillType, bool playmap3);
    void BuyDaoju(int iGodl);
    void DarePay(int iMoney);
    void AddGB(int iGodl, int iGB);
    void UseGB(int GB);
    void AwardAddGold(int iGold, const std::string& sRemark);
    void BuySkill(int iSkillType, int iMoney, int GB, int iNunb);
    void AddSkill(int iType, int iCount, const std::string& remark = "");
    int GetSkillCount(int iType);
    int GetSkillTimeCount(int iType);
    void DeleteSkill(int iType);
    void BuyLove(int iMoney, int iLove);
    void BuyBubble(int iMoney, int iBubble);
    void BuyGang(int iGangType, int iMoney, int iNunb);
    void BuyBuqian(int iMoney);
    void PayZhuanpan(int iMoney, int GB, int iNunb);
    void Addlvye(int iCount);
    void LoadGold(bool bType);
    void LoadSkill(int iSkillType);
    void LoadLove();

    // Screens that show balances register here while they are up; each is called if set.
    static inline std::function<void(bool)> redrawBalances;          ///< map, shop, extra-shots windows
    static inline std::function<void(int)> redrawSkillButton;        ///< the level HUD's booster buttons
    static inline std::function<void()> redrawLives;                 ///< the map's lives counter
    static inline std::function<void()> redrawWheelTickets;          ///< the wheel's ticket marker
    static inline std::function<void()> fillChargeBarrel;            ///< the level's charge barrel (bought)
};
