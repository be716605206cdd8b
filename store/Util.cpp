/*
 * Turns one clock reading into the forms the program stores and compares: Unix seconds, local
 * "yyyyMMdd" days, tm values and countdowns. The day and stamp helpers start from Now(), so one
 * override moves them together, while GetNowTime_FF and GetTimeTest read the system clock directly
 * and ignore it. Day texts are built by DayOf, and getAdd1Time chains ShiftDay, StringToIntTime
 * and Now(). The online check compares the local day with the one InitGame already holds; only
 * GetNetDateTime sends a request, and its caller waits for the reply.
 */
#include "store/Util.h"

#include <chrono>
#include <cstdio>

#include "data/DataManager.h"
#include "frame/InitGame.h"
#include "platform/WebRequest.h"

int64_t Util::Now() {
    if (nowOverride_) return *nowOverride_;
    return static_cast<int64_t>(std::time(nullptr));
}

std::string Util::GetTimeStamp() { return std::to_string(Now()); }
int Util::GetNowTime() { return static_cast<int>(Now()); }

std::string Util::DayOf(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return buf;
}

namespace {
// Shifts a local calendar day by whole days (mktime normalises the day of the month and DST).
std::string ShiftDay(int64_t now, int days) {
    std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&t, &local);
    // On 1 March a shift of -1 leaves day 0, which mktime turns into the last day of February; on
    // 31 December +1 gives 32, read as 1 January.
    local.tm_mday += days;
    local.tm_hour = 12;  // noon: far from any DST gap
    local.tm_min = local.tm_sec = 0;
    local.tm_isdst = -1;
    return Util::DayOf(static_cast<int64_t>(std::mktime(&local)));
}
}  // namespace

std::string Util::GetNowTime_Day() { return DayOf(Now()); }
std::string Util::GetLast_Day() { return ShiftDay(Now(), -1); }
std::string Util::GetAdd1_Day() { return ShiftDay(Now(), 1); }

int Util::StringToIntTime(const std::string& stime) {
    if (stime.size() != 8) return 0;
    // With eight characters and digits alone, the stoi calls below cannot throw.
    for (char c : stime)
        if (c < '0' || c > '9') return 0;
    std::tm local{};
    // tm counts years from 1900 and months from 0, so "20240315" becomes 124, 2, 15; the hour
    // stays 0, which makes it midnight.
    local.tm_year = std::stoi(stime.substr(0, 4)) - 1900;
    local.tm_mon = std::stoi(stime.substr(4, 2)) - 1;
    local.tm_mday = std::stoi(stime.substr(6, 2));
    local.tm_isdst = -1;
    return static_cast<int>(std::mktime(&local));
}

int Util::getAdd1Time() { return StringToIntTime(GetAdd1_Day()) - GetNowTime(); }

std::optional<std::tm> Util::GetTimeChange(const std::string& timeStamp) {
    if (timeStamp.empty()) return std::nullopt;
    size_t used = 0;
    long long v = 0;
    try {
        v = std::stoll(timeStamp, &used);
    } catch (...) {
        return std::nullopt;
    }
    // stoll stops at the first foreign character: "12ab" gives 12 with used at 2 against a size of
    // 4, so the text is refused.
    if (used != timeStamp.size()) return std::nullopt;
    std::time_t t = static_cast<std::time_t>(v);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

std::tm Util::StampToDateTime(const std::string& timeStamp) {
    if (auto tm = GetTimeChange(timeStamp)) return *tm;
    std::time_t t = static_cast<std::time_t>(Now());
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

std::string Util::getInterNetTime() {
    if (InitGame::Action) return InitGame::Action->netTime;
    return GetNowTime_Day();
}

bool Util::CheckOnline() {
    if (DataManager::bisTestPack) return true;
    if (DataManager::Instance()->bInitUnityConfig1) return true;
    // On a desktop (neither Android nor iOS) daily rewards never wait for the network day.
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif
#if defined(__ANDROID__) || (defined(__APPLE__) && TARGET_OS_IPHONE)
    // A day that was never fetched counts as offline, and so does a device clock standing on
    // another day than netTime.
    if (!InitGame::Action || InitGame::Action->resultTime == 0) return false;
    return InitGame::Action->netTime == GetNowTime_Day();
#else
    return true;
#endif
}

std::string Util::GetNetDateTime() {
    const std::string& address = WebRequest::TimeServiceAddress();
    if (address.empty()) return "";
    auto reply = WebRequest::GetBlocking(address, 3000);
    if (!reply.ok) return "";
    auto it = reply.headers.find("date");
    return it == reply.headers.end() ? "" : it->second;
}

int Util::GetNowTime_FF() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Packs minute, second and millisecond into one number: 12 min 34 s 56 ms gives 1200000 +
    // 34000 + 56 = 1234056. The hour is left out, so values from different hours do not compare.
    return local.tm_min * 100000 + local.tm_sec * 1000 + static_cast<int>(ms);
}

std::string Util::GetTimeTest() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d %03d", local.tm_sec, static_cast<int>(ms));
    return buf;
}
