#pragma once
// Level files the board benchmarks write for themselves: every cell the caller keeps filled with
// colours in short runs (so a shot makes a small group), 500 shots, no buckets.
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

/// Writes `dir`/`name`.json: rows 0..rows-1 filled where `keep(r, c)` holds, an elf in (elfRow, 5)
/// when elfRow >= 0, the level type and number given. Returns the file's path.
template <class Keep>
std::string WriteBenchLevel(const std::filesystem::path& dir, const std::string& name, int rows, Keep keep,
                            int elfRow, int type, int number) {
    nlohmann::json bubble = nlohmann::json::array();
    const char* keys[] = {"A", "B", "C", "D", "E"};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 11 - (r % 2); ++c)
            if (keep(r, c))
                bubble.push_back({{"key", keys[((c / 2) + r) % 5]}, {"x", r}, {"y", c}, {"s", 0}, {"i", 0}});
    nlohmann::json qmsub = nlohmann::json::array();
    if (elfRow >= 0) qmsub.push_back({{"key", "QM"}, {"x", elfRow}, {"y", 5}, {"s", 0}, {"i", 0}});
    nlohmann::json doc{
        {"BallNumber", 500},
        {"Star", {{"star1", 1}, {"star2", 2}, {"star3", 3}}},
        {"ReadyBubble", {{"R1", 0}, {"R2", 0}, {"R3", 0}, {"R4", 0}}},
        {"Gang", {{"Gang1", 0}, {"Gang2", 0}, {"Gang3", 0}, {"Gang4", 0}, {"Gang5", 0}}},
        {"LevelType", {{"Type", type}, {"Number", number}}},
        {"ObjChance", nlohmann::json::array({{{"Key", "A"}, {"P", 1}}, {{"Key", "B"}, {"P", 1}}})},
        {"bubble", bubble},
        {"sub", nlohmann::json::array()},
        {"qmsub", qmsub},
        {"down", nlohmann::json::array()}};
    const std::string file = (dir / (name + ".json")).string();
    std::ofstream(file) << doc.dump();
    return file;
}
