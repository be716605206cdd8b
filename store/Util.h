#pragma once
// Time and date helpers. Instants are Unix seconds (UTC); calendar days are local dates
// "yyyyMMdd" in the device's time zone, which is what day-bound keys append.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

class Util {
public:
    static std::string GetTimeStamp();
    static int GetNowTime();
    static std::string GetNowTime_Day();
    static std::string GetLast_Day();
    static std::string GetAdd1_Day();
    /// Unix seconds of local midnight at the start of `stime` ("yyyyMMdd"); 0 when not a date.
    static int StringToIntTime(const std::string& stime);
    /// Seconds from now until the next local midnight.
    static int getAdd1Time();
    /// Local date-time of a Unix-seconds text; the current local time when it is not a number.
    static std::tm StampToDateTime(const std::string& timeStamp);
    static std::optional<std::tm> GetTimeChange(const std::string& timeStamp);
    /// The network day held by the start-up object ("0" until fetched, the local day on failure).
    static std::string getInterNetTime();
    static bool CheckOnline();
    /// One request to the configured time address (3 s time-out); its "Date" header or "".
    static std::string GetNetDateTime();
    static int GetNowTime_FF();
    static std::string GetTimeTest();

    /// Local date text "yyyyMMdd" of a Unix-seconds instant.
    static std::string DayOf(int64_t unixSeconds);

    // Tests move the device clock with these.
    static void SetNowOverride(std::optional<int64_t> unixSeconds) { nowOverride_ = unixSeconds; }
    static int64_t Now();

private:
    static inline std::optional<int64_t> nowOverride_;
};
