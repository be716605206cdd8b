#pragma once
// UserManager: the player's level progress, stars and best scores, the map chapter, the task
// counters, unlimited lives and the boosters held. The store is always the reference; the two
// in-memory copies are refreshed by LoadNowPassLevelNumber.
#include <string>

#include "frame/Singleton.h"

class UserManager : public Singleton<UserManager> {
public:
    int iNowPassLevelID = 0;
    int iNowMapID = 0;
    int iPassLevelCount = 0;  ///< new levels passed in a row in this run (not stored)
    bool bIsDebug = false;
    bool busemoney12 = false;
    std::string sUserID = "";
    static int iMapCount;
    static inline const std::string constant = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

    void LoadNowPassLevelNumber();
    int GetLevelStar(int iNumber);
    int GetMapStar(int indexMap);
    int GetMapForLevelID(int indexLevel);
    void SetNowPassLevelNumber(int iPassLevelID, int iStar, int iScore);
    void SetLevelStarAndScore(int iPassLevelID, int iStar, int iScore);
    void GoNextMap();
    void SetNowMapID(int iNowMapid);
    bool UpdateScore(int iPassLevelID);

    void SetPassTask(const std::string& sType, int iCount);
    int GetTaskCount(const std::string& sType);
    void SetPassTask1(const std::string& sType, int iCount);
    int GetTaskCount1(const std::string& sType);

    int getLoveInfinite();
    void AddLoveInfinite(float iH);

    int iSKillCount();
    void ClearBackSkill();

    std::string initUserID();
    static std::string GenerateRandomNumber(int Length);
    void PassLevelAward(int /*iLevel*/) {}

    /// Repair of old profiles: levels below the highest passed one that show no stars get 3 stars.
    void XiuzhengData();
};
