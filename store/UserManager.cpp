/*
 * Keeps the player's progress in the store: levels, stars, scores, maps, task counters, unlimited
 * lives and the user id. iNowPassLevelID and iNowMapID are cached copies, so
 * LoadNowPassLevelNumber has to run before methods that compare against them. A finished level
 * goes through SetNowPassLevelNumber into SetLevelStarAndScore, which updates records, tasks and
 * the map. The booster methods work on the same keys as PayManager.
 */
#include "store/UserManager.h"

#include "board/LevelManager.h"
#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "frame/InitGame.h"
#include "platform/Services.h"
#include "store/ProfileKey.h"
#include "store/TestScript.h"
#include "store/TimedBoosters.h"
#include "store/Util.h"

// Integer division: a maximum of 110 levels would give 4 + 2 = 6.
int UserManager::iMapCount = LevelManager::iMaxLevelID / 25 + 2;

void UserManager::LoadNowPassLevelNumber() {
    iNowPassLevelID = Store().GetInt(ProfileKey("DB_iNowPassLevelID"), 0);
    iNowMapID = Store().GetInt(ProfileKey("DB_iNowMapID"), 0);
}

// Levels beyond the last passed one give 0 without a look at the store.
int UserManager::GetLevelStar(int iNumber) {
    if (iNumber > iNowPassLevelID) return 0;
    return Store().GetInt(ProfileKey("DB_LevelStar_") + std::to_string(iNumber), 0);
}

// Sums the stars of one chapter. An index below 1 uses the fixed levels 1 to 10; otherwise first
// is 1 plus the counts of the chapters before it. With counts 10, 15 and 20, index 1 covers levels
// 11 to 25 and index 2 levels 26 to 45.
int UserManager::GetMapStar(int indexMap) {
    int first = 1, last = 10;
    if (indexMap >= 1) {
        const auto& counts = DataManager::Instance()->LMapBtnCount;
        first = 1;
        for (int i = 0; i < indexMap && i < static_cast<int>(counts.size()); ++i) first += counts[i];
        // The chapter's own count: levels first .. first + count - 1.
        last = first + (indexMap < static_cast<int>(counts.size()) ? counts[indexMap] : 0) - 1;
        // An index past the table gets a count of 0, which puts last below first.
        if (last < first) return 0;
    }
    int sum = 0;
    for (int i = first; i <= last; ++i) sum += Store().GetInt(ProfileKey("DB_LevelStar_") + std::to_string(i), 0);
    return sum;
}

// Levels above the maximum are looked up as the maximum. A level found in no chapter is logged and
// treated as map 1.
int UserManager::GetMapForLevelID(int indexLevel) {
    if (indexLevel > LevelManager::iMaxLevelID) indexLevel = LevelManager::iMaxLevelID;
    const auto& m = DataManager::Instance()->dDataLevel_Map;
    auto it = m.find(indexLevel);
    if (it == m.end()) {
        hx::Log::Error("GetMapForLevelID: level " + std::to_string(indexLevel) + " is on no map chapter");
        return 1;
    }
    return it->second;
}

void UserManager::SetNowPassLevelNumber(int iPassLevelID, int iStar, int iScore) {
    SetLevelStarAndScore(iPassLevelID, iStar, iScore);
}

void UserManager::SetLevelStarAndScore(int iPassLevelID, int iStar, int iScore) {
    if (iStar >= 3) SetPassTask("PassStar3", 1);
    SetPassTask("starCount" + std::to_string(iStar), 1);
    // Levels past the maximum extend the run and count for tasks, but leave no star or score
    // record and return before the report.
    if (iPassLevelID > LevelManager::iMaxLevelID) {
        ++iPassLevelCount;
        SetPassTask("PassLevelCount", iPassLevelCount);
        return;
    }
    const std::string id = std::to_string(iPassLevelID);
    // Only a better score replaces the record, even when it comes with more stars.
    if (Store().GetInt(ProfileKey("DB_LevelScore_") + id, 0) < iScore) {
        // Stars are replaced together with the score, so they can also fall. An equal score
        // changes nothing.
        Store().SetInt(ProfileKey("DB_LevelStar_") + id, iStar);
        Store().SetInt(ProfileKey("DB_LevelScore_") + id, iScore);
        // UpdateScore reads the record back from the store, so both writes must come first.
        UpdateScore(iPassLevelID);
    }
    // Passing a level for the first time lengthens the run in iPassLevelCount; replaying an old
    // one resets it to 0.
    if (iNowPassLevelID < iPassLevelID) {
        ++iPassLevelCount;
        SetPassTask("PassLevelCount", iPassLevelCount);
        if (iPassLevelID != LevelManager::iMaxLevelID) LevelManager::Instance()->bOpenNewLevel = true;
        iNowPassLevelID = iPassLevelID;
        if (iPassLevelID == 1 || iPassLevelID == 2) {
            DataManager::iFirstLoginGameLoadCloud = 1;
            Store().SetInt(ProfileKey("DB_FirstLoginGameLoadCloud"), 1);
        }
        // Must be stored before the loop below, because GoNextMap reads the passed level from the
        // store and not from the member.
        Store().SetInt(ProfileKey("DB_iNowPassLevelID"), iNowPassLevelID);
        for (int endId : DataManager::Instance()->LMapEndBtnID)
            if (endId == iPassLevelID) GoNextMap();
    } else {
        iPassLevelCount = 0;
    }
    Services::Get().ReportLevelResult(iPassLevelID, iStar, iScore);
}

void UserManager::GoNextMap() {
    if (iNowMapID <= iMapCount && Store().GetInt(ProfileKey("DB_iNowPassLevelID"), 0) != LevelManager::iMaxLevelID) {
        SetNowMapID(iNowMapID + 1);
        LevelManager::Instance()->bGoNextMap = true;
    }
}

// An id at or above iMapCount is ignored, and both the member and the stored value stay as they
// were.
void UserManager::SetNowMapID(int iNowMapid) {
    if (iNowMapid >= iMapCount) return;
    iNowMapID = iNowMapid;
    Store().SetInt(ProfileKey("DB_iNowMapID"), iNowMapID);
}

// Sends the stored record and returns true if it has at least one star and more than 100 points; a
// score of exactly 100 is not sent.
bool UserManager::UpdateScore(int iPassLevelID) {
    const std::string id = std::to_string(iPassLevelID);
    const int star = Store().GetInt(ProfileKey("DB_LevelStar_") + id, 0);
    const int score = Store().GetInt(ProfileKey("DB_LevelScore_") + id, 0);
    if (star < 1 || score <= 100) return false;
    Services::Get().CloudScore(iPassLevelID, star, score);
    return true;
}

// The key ends with the text from getInterNetTime, so a change in that text starts a new counter
// at 0. Counts add up except for PassLevelCount, which keeps the highest: with 3 stored, 2 changes
// nothing and 5 replaces it. GetTaskCount must build the same key.
void UserManager::SetPassTask(const std::string& sType, int iCount) {
    const std::string key = ProfileKey("DB_TaskCount") + sType + Util::getInterNetTime();
    const int stored = Store().GetInt(key, 0);
    if (sType == "PassLevelCount") {
        if (iCount > stored) Store().SetInt(key, iCount);  // the day's best run, not a sum
        return;
    }
    Store().SetInt(key, stored + iCount);
}

int UserManager::GetTaskCount(const std::string& sType) {
    return Store().GetInt(ProfileKey("DB_TaskCount") + sType + Util::getInterNetTime(), 0);
}

// The key has no time text, so this counter runs on across days.
void UserManager::SetPassTask1(const std::string& sType, int iCount) {
    const std::string key = ProfileKey("DB_TaskCount1") + sType;
    Store().SetInt(key, Store().GetInt(key, 0) + iCount);
}

int UserManager::GetTaskCount1(const std::string& sType) { return Store().GetInt(ProfileKey("DB_TaskCount1") + sType, 0); }

// Returns the seconds left until the stored end time. Once that time has passed it also writes 0
// to the store, so this is not a pure read.
int UserManager::getLoveInfinite() {
    const int v = Store().GetInt(ProfileKey("DB_LoveInfinite"), 0);
    const int now = Util::GetNowTime();
    if (v > 0 && v - now > 0) return v - now;
    Store().SetInt(ProfileKey("DB_LoveInfinite"), 0);
    return 0;
}

// iH is in hours. Less than 0.5 does nothing, 0.5 up to 1 gives half an hour, and above that the
// fraction is dropped: 2.7 adds 7200 seconds.
void UserManager::AddLoveInfinite(float iH) {
    if (iH < 0.5f) return;
    const int length = iH < 1.0f ? 1800 : static_cast<int>(iH) * 3600;
    const int left = getLoveInfinite();
    // Time still running is extended from its stored end, so none is lost: 600 seconds left plus
    // one hour makes 4200.
    const int base = left > 0 ? Store().GetInt(ProfileKey("DB_LoveInfinite"), 0) : Util::GetNowTime();
    Store().SetInt(ProfileKey("DB_LoveInfinite"), base + length);
}

int UserManager::iSKillCount() {
    const long long now = Util::Now();
    int total = 0;
    for (int t = 1; t <= 6; ++t) {
        const std::string s = std::to_string(t);
        total += TimedBoosters::CountUsable(Store().GetString(ProfileKey("DB_Skill_Count_Time_") + s, ""), now);
        const int permanent = Store().GetInt(ProfileKey("DB_Skill_Count_") + s, 0);
        // A negative stored count is left out so that it cannot lower the total of the other
        // boosters.
        if (permanent > 0) total += permanent;
    }
    return total;
}

// Removes at most one expired entry per type and call, so a list with three of them needs three
// calls.
void UserManager::ClearBackSkill() {
    const long long now = Util::Now();
    for (int t = 1; t <= 6; ++t) {
        const std::string key = ProfileKey("DB_Skill_Count_Time_") + std::to_string(t);
        std::string list = Store().GetString(key, "");
        if (list.empty()) continue;
        if (TimedBoosters::RemoveFirstExpired(list, now)) Store().SetString(key, list);
    }
}

// Tries the member, then the store, and only then makes a new id. That one is saved at once so
// that later runs find the same id.
std::string UserManager::initUserID() {
    if (sUserID.empty()) sUserID = Store().GetString(ProfileKey("sRandomUserID"), "");
    if (sUserID.empty()) {
        sUserID = GenerateRandomNumber(32);
        Store().SetString(ProfileKey("sRandomUserID"), sUserID);
    }
    return sUserID;
}

std::string UserManager::GenerateRandomNumber(int Length) {
    std::string out;
    out.reserve(Length > 0 ? Length : 0);
    for (int i = 0; i < Length; ++i)
        out += constant[static_cast<size_t>(hx::Random::Range(0, static_cast<int>(constant.size()) - 1))];
    return out;
}

// Gives levels without stars below the last passed one 3 stars and a score of 88888, replacing any
// score stored there. The last passed level itself is left alone: with 5 passed, levels 1 to 4 are
// checked.
void UserManager::XiuzhengData() {
    const int n = Store().GetInt(ProfileKey("DB_iNowPassLevelID"), 0);
    for (int i = 1; i < n; ++i) {
        const std::string id = std::to_string(i);
        if (Store().GetInt(ProfileKey("DB_LevelStar_") + id, 0) == 0) {
            Store().SetInt(ProfileKey("DB_LevelStar_") + id, 3);
            Store().SetInt(ProfileKey("DB_LevelScore_") + id, 88888);
        }
    }
}
