#pragma once
// ChinaPay: the one routine every free gift goes through. A gift is an item id (1..17) and a count;
// the routine reports it, hands it to the inventory operation of that item, shows the item flying
// out when asked, and plays the reward sound.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"

class ChinaPay : public hx::Component {
public:
    static inline ChinaPay* action = nullptr;

    void Awake() override;
    void OnDestroy() override;

    /// Grants `num` of item `index`. `obj` is where the flying item starts (may be null when isShow
    /// is false); `sendtype` and `localid` only label the report; `levelremark` is not used.
    void addRewardAll(int index, int num, hx::GameObject* obj, bool isShow, const std::string& sendtype = "",
                      const std::string& localid = "", int levelremark = 0);

    void addReward1(int num, hx::GameObject* obj, bool isShow);   ///< lives
    void addReward2(int num, hx::GameObject* obj, bool isShow);   ///< coins
    void addReward3(int num, hx::GameObject* obj, bool isShow, bool bAdd);  ///< diamonds (only with bAdd)
    void addReward4(int num, hx::GameObject* obj, bool isShow);   ///< booster 1
    void addReward5(int num, hx::GameObject* obj, bool isShow);   ///< booster 2
    void addReward6(int num, hx::GameObject* obj, bool isShow);   ///< booster 3
    void addReward7(int num, hx::GameObject* obj, bool isShow);   ///< booster 4
    void addReward8(int num, hx::GameObject* obj, bool isShow);   ///< booster 5
    void addReward9(int num, hx::GameObject* obj, bool isShow);   ///< booster 6
    void addReward10(int num, hx::GameObject* obj, bool isShow);  ///< unlimited lives, hours
    void addReward11(int num, hx::GameObject* obj, bool isShow);  ///< unlimited lives, half-hours
    void addReward12(int num, hx::GameObject* obj, bool isShow);  ///< unlimited lives, two hours each
    void addReward13(int num, hx::GameObject* obj, bool isShow);  ///< wheel tickets
    void addReward14(int num, hx::GameObject* obj, bool isShow);  ///< water for the flower garden
    void addReward15(int num, hx::GameObject* obj, bool isShow);  ///< fertiliser for the flower garden
    void addReward16(int num, hx::GameObject* obj, bool isShow);  ///< double-fertiliser charges
    void addReward17(int num, hx::GameObject* obj, bool isShow);  ///< the bucket booster

    /// Called after coins or diamonds were granted: the shop panel, when it is open during a level,
    /// rewrites its balances through this.
    static inline std::function<void()> refreshShopBalances;

private:
    void Booster(int type, int itemId, int num, hx::GameObject* obj, bool isShow);
    void PlayRewardSound(bool currency);
};
