#pragma once
// LevelManager: the level being played and the hand-over flags between the map and the level
// scene, plus the lives operations that spend and grant lives.
#include "frame/Singleton.h"

class LevelManager : public Singleton<LevelManager> {
public:
    static constexpr int iMaxLevelID = 850;

    int iNowSelectLevelIndex = 1;
    bool bLoadOver = false;
    int ResTime = 1800;  ///< seconds of refill per life
    int iNowStar = 0;
    int iNowScore = 0;
    int iFailure = 0;
    int iFailureAll = 0;
    bool bRstart = false;
    bool bOpenNewLevel = false;
    bool bGoNextMap = false;
    bool bBossHuang = false;
    bool bBossHuangReward = false;

    /// Spends one life at level start (nothing while unlimited lives run).
    void CutLove();
    /// Grants lives: below the maximum it moves the refill instant; at or above it adds directly.
    void AddLove(int iCount);
};
