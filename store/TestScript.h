#pragma once
// TestScript: the game's one door to the save store. Keys go through unchanged; every write is
// committed before the call returns.
#include <string>

#include "frame/Singleton.h"

class TestScript : public Singleton<TestScript> {
public:
    int GetInt(const std::string& key, int defaultValue);
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& defaultValue);
    void SetString(const std::string& key, const std::string& value);
    float GetFloat(const std::string& key, float defaultValue);
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key);
    /// The store writes through by itself; kept because pause and quit call it.
    void Save() {}
    void Clear() {}
};
