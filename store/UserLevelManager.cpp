/*
 * Keeps play counters and the last login time in the store under the profile prefix. GameWin and
 * Gamelose act on the level now selected in LevelManager, so they must run before the selection
 * changes.
 */
#include "store/UserLevelManager.h"

#include "board/LevelManager.h"
#include "data/DataManager.h"
#include "store/TestScript.h"
#include "store/Util.h"

namespace {
std::string LoseKey() {
    return DataManager::SDBNO + "UserLevelGamelose" + std::to_string(LevelManager::Instance()->iNowSelectLevelIndex);
}
}  // namespace

void UserLevelManager::GameWin() { TestScript::Instance()->SetInt(LoseKey(), 0); }

void UserLevelManager::Gamelose() {
    auto* s = TestScript::Instance();
    s->SetInt(LoseKey(), s->GetInt(LoseKey(), 0) + 1);
}

void UserLevelManager::UseAdded() {
    auto* s = TestScript::Instance();
    const std::string key = DataManager::SDBNO + "UseAdded";
    s->SetInt(key, s->GetInt(key, 0) + 1);
}

int UserLevelManager::GetAdded() { return TestScript::Instance()->GetInt(DataManager::SDBNO + "UseAdded", 0); }

void UserLevelManager::LoginGame() {
    auto* s = TestScript::Instance();
    const std::string key = DataManager::SDBNO + "LoginGameTime";
    const int now = Util::GetNowTime();
    // Without a stored time the default makes the difference 0. Otherwise elapsed seconds count,
    // not calendar dates: 90000 seconds give 1 day, 80000 give 0.
    const int last = s->GetInt(key, now);
    day = (now - last) / 86400;
    s->SetInt(key, now);
}
