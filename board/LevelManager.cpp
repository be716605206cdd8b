#include "board/LevelManager.h"

#include <algorithm>

#include "data/DataManager.h"
#include "store/TestScript.h"
#include "store/UserManager.h"

void LevelManager::CutLove() {
    if (UserManager::Instance()->getLoveInfinite() > 0) return;
    auto* s = TestScript::Instance();
    const std::string key = DataManager::SDBNO + "DB_LoveCount";
    s->SetInt(key, s->GetInt(key, 0) - 1);
}

void LevelManager::AddLove(int iCount) {
    if (iCount < 1) return;
    auto* s = TestScript::Instance();
    const std::string countKey = DataManager::SDBNO + "DB_LoveCount";
    const std::string fullKey = DataManager::SDBNO + "DB_FullLoveTime";
    const int cur = s->GetInt(countKey, 0);
    const int room = 5 - cur;
    const int k = std::min(iCount, room);
    if (cur < DataManager::Instance()->iLoveMaxAll) {
        // The count itself is derived from the refill instant at the next recomputation.
        s->SetInt(fullKey, s->GetInt(fullKey, 0) - ResTime * k);
    } else {
        s->SetInt(countKey, cur + iCount);
    }
}
