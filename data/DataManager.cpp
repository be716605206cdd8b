/*
 * Turns table text into keyed rows, derives the chapter layout from the level count, and reads and
 * writes profile values under a common key prefix. The bulk loader builds the layout first, then
 * loads its tables in sequence and stops at the first failure. Each named load goes through one
 * wrapper that fetches the resource, parses it, and logs and records an error. The layout step
 * also reads saved progress and writes the current map back, so the profile store must be usable
 * before bulk loading starts.
 */
#include "data/DataManager.h"

#include <ctime>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "store/TestScript.h"
#include "board/LevelManager.h"

// Clears `out` first, so nothing survives from an earlier parse. After a failure on a data line,
// `out` still holds the rows accepted before it, so callers must check `ok`.
DataManager::LoadResult DataManager::ParseTable(const std::string& sName, const std::string& text, DataTable& out) {
    out = DataTable{};
    out.name = sName;
    // The two language tables split on '|', which lets their texts contain commas.
    const char sep = (sName == "Language" || sName == "LanguageLogin") ? '|' : ',';
    const std::vector<std::string> lines = SplitText(text, '\n');
    const std::string where = "Data/" + sName;
    if (lines.size() < 2) return {false, where + ": line 2: the column names are missing"};
    // Line 0 is the designers' comment; line 1 names the columns, its last field is unused.
    const std::vector<std::string> header = SplitText(lines[1], sep);
    // With fewer than two fields, begin() + 1 and end() - 1 below would form an invalid range.
    // Exactly two fields give a table with no value columns.
    if (header.size() < 2) return {false, where + ": line 2: the column line needs a key column and a trailing separator"};
    out.columns.assign(header.begin() + 1, header.end() - 1);
    for (size_t li = 2; li < lines.size(); ++li) {
        const std::vector<std::string> f = SplitText(lines[li], sep);
        DataRow row;
        // Fields 1 .. m-2 are stored; field 0 is the key and the last field is never read.
        const size_t m = f.size();
        // m is unsigned, so the m >= 2 test must come first: with m = 1, m - 2 would wrap to a
        // huge number. This check also keeps columns[j - 1] below in range.
        if (m >= 2 && m - 2 > out.columns.size())
            return {false, where + ": line " + std::to_string(li + 1) + ": " + std::to_string(m - 2) +
                               " values for " + std::to_string(out.columns.size()) + " columns"};
        // With the header "id,a,b," the columns are a and b; the row "7,x,y," has m = 4 and stores
        // a = x, b = y. A shorter row is accepted and leaves its last columns unset.
        for (size_t j = 1; j + 1 < m; ++j) row.Set(out.columns[j - 1], f[j]);
        if (!out.Add(f[0], std::move(row)))
            return {false, where + ": line " + std::to_string(li + 1) + ": duplicate key \"" + f[0] + "\""};
    }
    return {true, ""};
}

DataManager::LoadResult DataManager::LoadData(const std::string& /*sPath*/, const std::string& sName, bool bWWWload,
                                              const std::string& sWWWData, DataTable& out) {
    // Supplied text bypasses the resource lookup, yet sName still selects the separator and labels
    // the errors.
    if (bWWWload) return ParseTable(sName, sWWWData, out);
    auto text = hx::Resources::LoadText("Data/" + sName);
    if (!text) return {false, "Data/" + sName + ": the table file is missing"};
    return ParseTable(sName, *text, out);
}

bool DataManager::Load(const std::string& name, DataTable& into) {
    LoadResult r = LoadData("", name, false, "", into);
    if (!r.ok) {
        hx::Log::Error("table load failed: " + r.error);
        // Keeps the earliest error across all loaders; a later success does not clear it.
        if (loadError.empty()) loadError = r.error;
    }
    return r.ok;
}

bool DataManager::LocalStaticLoadDataForLogin() { return Load("LanguageLogin", dLoginDataLanguage); }

bool DataManager::LocalStaticLoadDataAudio() { return Load("Audio", dDataAudio); }

bool DataManager::LocalStaticLoadData() {
    InitMapAndBtnData();
    std::time_t now = std::time(nullptr);
    // tm_mon counts from 0, so January loads "Signin_1". The month is picked once per call, from
    // local time.
    std::tm local{};
    localtime_r(&now, &local);
    const std::string signin = "Signin_" + std::to_string(local.tm_mon + 1);
    // bGooglePay must have its final value before this call, because it selects both wheel tables
    // here.
    const std::string wheel = bGooglePay ? "zhuanpanGG" : "zhuanpan";
    const std::string wheelMoney = bGooglePay ? "zhuanpanMoneyGG" : "zhuanpanMoney";
    const std::pair<std::string, DataTable*> order[] = {
        {"Language", &dDataLanguage},
        {"LanguageStyle_Simplified_Chinese", &dDataLanguageStyle},
        {"hua1", &dDataHua1}, {"hua2", &dDataHua2}, {"hua3", &dDataHua3},
        {"hua4", &dDataHua4}, {"hua5", &dDataHua5}, {"hua6", &dDataHua6},
        {"videoReward", &dDatavideoReward},
        {"PayGold", &dDataPayGold},
        {"Bubble", &dBubble},
        {"levelTypeAndRemark", &dDataLevelTypeAndRemark},
        {"UserLevelManager", &dDataUserLevel},
        {"MapBtnConfig", &dDataMapBtnConfig},
        {"MapBtnConfig_min", &dDataMapBtnConfig_min},
        {"playvideo", &dDataplayvideo},
        {signin, &dDataSignin},
        {"Signin", &dDataSigninCount},
        {"shoplb", &dDatashoplb},
        {"BuyDaojuList", &dDataBuyDaojuList},
        {"signinGG", &dDataSigninGG},
        {"BuyDaojuRemark", &dDataBuyDaojuRemark},
        {wheel, &dDatazhuanpan},
        {wheelMoney, &dDatazhuanpanMoney},
        {"LotteryNameTest", &dDataLotteryNameTest},
        {"MapReward", &dDataMapReward},
        {"TaskList", &dDataTaskList},
        {"TaskList1", &dDataTaskList1},
        {"NewTaskList", &dDataNewTaskList},
        {"ChinaPay", &dDataChinaPay},
        {"SkillPriceChina", &dDataSkillPriceChina},
        {"SkillPrice", &dDataSkillPrice},
        {"LevelReward", &dDataLevelReward},
        {"Mapicon", &dDataMapicon},
        {"ChinaBuyLive", &dDataChinaBuyLive},
        {"SystemConfig", &dDataSystemConfig},
        {"Signmap31Reward", &dDataSignmap31Reward},
        {"Signmap31", &dDataSignmap31},
        {"Signmap7", &dDataSignmap7},
    };
    // Tables after the failing one are not touched by this call.
    for (auto& [name, table] : order)
        if (!Load(name, *table)) return false;
    return true;
}

void DataManager::InitMapAndBtnData() {
    const int maps = UserManagerMapCount();
    LMapBtnCount.assign(maps, 25);
    // The first four chapters are shorter: 10, 10, 15 and 15 levels, then 25 each. The i < maps
    // test covers layouts with fewer than four chapters.
    for (int i = 0; i < maps && i < 4; ++i) LMapBtnCount[i] = (i < 2) ? 10 : 15;
    LMapStarBtnID.assign(maps, 0);
    LMapEndBtnID.assign(maps, 0);
    for (int i = 1; i < maps; ++i) {
        // Running sum of the preceding counts: 0, 10, 20, 35, 50, 75 and so on.
        LMapStarBtnID[i] = LMapStarBtnID[i - 1] + LMapBtnCount[i - 1];
        LMapEndBtnID[i] = LMapEndBtnID[i - 1] + LMapBtnCount[i - 1];
    }
    // Rebuilt from scratch, so repeated calls are harmless. Levels 1-10 map to chapter 1, 11-20 to
    // 2, 21-35 to 3.
    dDataLevel_Map.clear();
    int level = 1;
    for (int c = 1; c <= maps; ++c)
        for (int k = 0; k < LMapBtnCount[c - 1]; ++k) dDataLevel_Map[level++] = c;

    // Open the map on the chapter of the next level to play.
    const int n = TestScript::Instance()->GetInt(SDBNO + "DB_iNowPassLevelID", 0);
    // With n = 10 the next level is 11, in chapter 2, and the stored map index is 1, since it
    // counts from 0. With n = 0 the stored map stays as it is.
    if (n != 0 && n + 1 < LevelManager::iMaxLevelID) {
        auto it = dDataLevel_Map.find(n + 1);
        if (it != dDataLevel_Map.end()) TestScript::Instance()->SetInt(SDBNO + "DB_iNowMapID", it->second - 1);
    }
}

// The short chapters hold 50 levels instead of 100, hence two extra: 850 / 25 + 2 = 36, and 50 +
// 32 * 25 = 850.
int DataManager::UserManagerMapCount() { return LevelManager::iMaxLevelID / 25 + 2; }

void DataManager::SaveUserDate(const std::string& sKey, int iDate) { TestScript::Instance()->SetInt(SDBNO + sKey, iDate); }
void DataManager::SaveUserDate(const std::string& sKey, const std::string& sDate) {
    TestScript::Instance()->SetString(SDBNO + sKey, sDate);
}
void DataManager::SaveUserDate(const std::string& sKey, float fDate) {
    TestScript::Instance()->SetFloat(SDBNO + sKey, fDate);
}
// The fallback is 0, so a missing key reads the same as a stored 0.
int DataManager::GetUserDataI(const std::string& sKey) { return TestScript::Instance()->GetInt(SDBNO + sKey, 0); }
std::string DataManager::GetUserDataS(const std::string& sKey) {
    return TestScript::Instance()->GetString(SDBNO + sKey, "");
}
float DataManager::GetUserDataF(const std::string& sKey) { return TestScript::Instance()->GetFloat(SDBNO + sKey, 0); }
