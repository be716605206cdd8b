#pragma once
// UserLevelManager: small counters around playing — losses per level since its last win, paid
// continues, and the days since the previous start.
#include "frame/Singleton.h"

class UserLevelManager : public Singleton<UserLevelManager> {
public:
    int day = 0;  ///< whole days since the previous start
    int GetUserLevel() const { return 1; }
    void GameWin();
    void Gamelose();
    void UseAdded();
    int GetAdded();
    void LoginGame();
};
