#pragma once
// One cell of a level: which kind stands where. The level file's "x" is the row and "y" the column.
// Ready bubbles carry row -1, col -1, s 1, i 0.
#include <cstdint>
#include <string>

struct BUBBLEDATA {
    std::string key;  ///< bubble kind code (a row of the "Bubble" table)
    int32_t row = 0;  ///< 0 = top row
    int32_t col = 0;
    int32_t s = 0;  ///< carried along; nothing on the board depends on it
    int32_t i = 0;  ///< 0 = the cell that draws the bubble; other values: hidden cells of a big bubble
    bool operator==(const BUBBLEDATA&) const = default;
};
