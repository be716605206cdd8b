#pragma once
// The store key of a profile value: the prefix "168", then the key name and any number or day
// appended to it ("168DB_LevelStar_12"). Every profile read and write builds its key here.
#include <string>

#include "data/DataManager.h"
#include "store/TestScript.h"

inline std::string ProfileKey(const std::string& name) { return DataManager::SDBNO + name; }

/// The save store.
inline TestScript& Store() { return *TestScript::Instance(); }
