/*
 * Holds the current service object and turns each request into a colon-separated text line in its
 * record. Callers go through Get, so an installed object receives the calls that follow, while the
 * default stays in place to fall back on.
 */
#include "platform/Services.h"

namespace {
Services g_default;
Services* g_current = &g_default;
}  // namespace

Services& Services::Get() { return *g_current; }
// Only the pointer is kept, so the caller still owns the object and must keep it alive while
// installed.
void Services::Install(Services* s) { g_current = s ? s : &g_default; }

void Services::Event(const std::string& name) { record_.push_back("event:" + name); }

void Services::LogUseGold(int iMoney, int gdpType, int iCount, int iSkillType) {
    record_.push_back("usegold:" + std::to_string(iMoney) + ":" + std::to_string(gdpType) + ":" +
                      std::to_string(iCount) + ":" + std::to_string(iSkillType));
}

void Services::ReportLevelResult(int levelId, int stars, int score) {
    record_.push_back("level:" + std::to_string(levelId) + ":" + std::to_string(stars) + ":" + std::to_string(score));
}

void Services::CloudScore(int levelId, int stars, int score) {
    record_.push_back("cloudscore:" + std::to_string(levelId) + ":" + std::to_string(stars) + ":" +
                      std::to_string(score));
}
