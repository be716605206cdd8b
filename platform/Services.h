#pragma once
// The services outside the game that the design leaves open — analytics, the cloud log, score
// reporting, the store channel. The desktop build records what was asked (tests and the headless
// runner read it) and sends nothing anywhere.
#include <string>
#include <vector>

class Services {
public:
    virtual ~Services() = default;
    static Services& Get();
    /// Replaces the implementation (a platform port installs its own). Null restores the default.
    static void Install(Services* s);

    virtual void Event(const std::string& name);
    virtual void LogUseGold(int iMoney, int gdpType, int iCount, int iSkillType);
    virtual void ReportLevelResult(int levelId, int stars, int score);
    virtual void CloudScore(int levelId, int stars, int score);
    virtual void HideSplash() {}

    /// Everything asked of the services in this run, as text lines ("event:Loadingshow:0", ...).
    const std::vector<std::string>& Record() const { return record_; }
    void ClearRecord() { record_.clear(); }

protected:
    std::vector<std::string> record_;
};
