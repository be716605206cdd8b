#pragma once
// One entry of the board's weight list: a kind of the random-kind table that is present on the board.
#include <cstdint>
#include <string>

struct BubbleShow {
    std::string key;
    bool show = false;  ///< collected from the board
    int32_t P = 0;      ///< weight from the level's random-kind table
};
