/*
 * Passes typed reads and writes straight on to hx::Prefs, adding no prefix, cache or check of its
 * own. Callers must therefore build the full key first, and the default they give goes along with
 * each int, string or float read.
 */
#include "store/TestScript.h"

#include "engine/Prefs.h"

int TestScript::GetInt(const std::string& key, int defaultValue) { return hx::Prefs::GetInt(key, defaultValue); }
void TestScript::SetInt(const std::string& key, int value) { hx::Prefs::SetInt(key, value); }
std::string TestScript::GetString(const std::string& key, const std::string& defaultValue) {
    return hx::Prefs::GetString(key, defaultValue);
}
void TestScript::SetString(const std::string& key, const std::string& value) { hx::Prefs::SetString(key, value); }
float TestScript::GetFloat(const std::string& key, float defaultValue) { return hx::Prefs::GetFloat(key, defaultValue); }
void TestScript::SetFloat(const std::string& key, float value) { hx::Prefs::SetFloat(key, value); }
bool TestScript::HasKey(const std::string& key) { return hx::Prefs::HasKey(key); }
