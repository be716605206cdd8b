// Cell positions, valid cells, the one neighbour order, the wall fold and the elf's walkability grid.
#include <gtest/gtest.h>

#include <vector>

#include "board/BubbleSpawner.h"
#include "board/Grid.h"

namespace {
// Checks the board's cell arithmetic against worked-out tables, without entering a level. Cells
// copies a neighbour list into a vector so that one comparison covers both its contents and its
// order. Even and odd rows both appear in the tables because odd rows sit half a cell to the
// right, which shifts their diagonal neighbours by one column. The elf's grid is filled by hand
// and lists the same neighbours in a different order.
std::vector<Cell> Cells(const Around& a) {
    return {a.begin(), a.end()};
}
}  // namespace

TEST(BoardGeometry, CellPositionsUseTheRowPitchFactor) {
    // Columns are 0.64 apart, from -3.2 in even rows and -2.88 in odd ones: (1, 9) lies at -2.88 +
    // 9 * 0.64 = 2.88.
    struct Case {
        int row, col;
        float x, y;
    } cases[] = {
        {0, 0, -3.2f, 6.08f},
        {0, 10, 3.2f, 6.08f},
        {1, 0, -2.88f, 5.5259137f},
        {1, 9, 2.88f, 5.5259137f},
        {2, 5, 0.0f, 6.08f - 2 * 0.5540863f},
        {149, 0, -2.88f, 6.08f - 149 * 0.5540863f},
    };
    for (const Case& c : cases) {
        const hx::Vec2 p = BubbleSpawner::GetPosByRowAndCol(c.row, c.col);
        EXPECT_NEAR(p.x, c.x, 1e-5) << c.row << "," << c.col;
        EXPECT_NEAR(p.y, c.y, 1e-4) << c.row << "," << c.col;
    }
}

TEST(BoardGeometry, ValidCellsLeaveOutTheLastColumnOfOddRows) {
    EXPECT_TRUE(BubbleSpawner::IsValidPos(0, 10));
    EXPECT_FALSE(BubbleSpawner::IsValidPos(1, 10));
    EXPECT_TRUE(BubbleSpawner::IsValidPos(1, 9));
    EXPECT_TRUE(BubbleSpawner::IsValidPos(149, 9));
    EXPECT_FALSE(BubbleSpawner::IsValidPos(150, 0));
    EXPECT_FALSE(BubbleSpawner::IsValidPos(-1, 0));
    EXPECT_FALSE(BubbleSpawner::IsValidPos(0, -1));
    EXPECT_FALSE(BubbleSpawner::IsValidPos(0, 11));
}

TEST(BoardGeometry, NeighboursComeInOneFixedOrder) {
    // Left and right come first, then above and below in the same column, then above and below one
    // column over: to the left for even rows, to the right for odd ones. Invalid cells drop out,
    // so (0, 10) keeps only (0, 9) and (1, 9).
    struct Case {
        int row, col;
        std::vector<Cell> expected;
    } cases[] = {
        {0, 0, {{0, 1}, {1, 0}}},
        {1, 9, {{1, 8}, {0, 9}, {2, 9}, {0, 10}, {2, 10}}},
        {2, 5, {{2, 4}, {2, 6}, {1, 5}, {3, 5}, {1, 4}, {3, 4}}},
        {3, 5, {{3, 4}, {3, 6}, {2, 5}, {4, 5}, {2, 6}, {4, 6}}},
        {0, 10, {{0, 9}, {1, 9}}},
        {149, 0, {{149, 1}, {148, 0}, {148, 1}}},
        {1, 10, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cells(BubbleSpawner::GetAround(c.row, c.col)), c.expected) << c.row << "," << c.col;
}

TEST(BoardGeometry, WallFoldReflectsBetweenTheWalls) {
    // Crossing a wall at 3.28 turns x into 6.56 - x, or -6.56 - x on the left: -10 becomes 3.44,
    // then 3.12.
    struct Case {
        float in, out;
    } cases[] = {
        {0.5f, 0.5f},    {3.28f, 3.28f},  {-3.28f, -3.28f}, {4.0f, 2.56f},    {-4.0f, -2.56f},
        {-10.0f, 3.12f}, {10.0f, -3.12f}, {18.0f, 1.68f},   {-18.0f, -1.68f}, {25.0f, -1.24f},
    };
    for (const Case& c : cases) {
        const hx::Vec3 p = BubbleSpawner::MoveToPos({c.in, 2.5f, -20});
        EXPECT_NEAR(p.x, c.out, 1e-4) << c.in;
        EXPECT_FLOAT_EQ(p.y, 2.5f);
        EXPECT_FLOAT_EQ(p.z, -20);
    }
}

TEST(BoardGeometry, WallFoldKeepsFoldingPastFourBounces) {
    // A shallow shot over a cleared board can travel that far sideways; it must stay between the walls
    // and keep zig-zagging instead of jumping to the origin.
    float prev = BubbleSpawner::MoveToPos({29.0f, 0, 0}).x;
    // The fold only changes direction at a wall, so a step of 0.05 can never move the result by
    // more than that; a jump would show against prev.
    for (float x = 29.05f; x < 60; x += 0.05f) {
        const float f = BubbleSpawner::MoveToPos({x, 0, 0}).x;
        if (std::fabs(x - 9 * 3.28f) < 1e-3 || std::fabs(x - 11 * 3.28f) < 1e-3) continue;
        EXPECT_LE(std::fabs(f), 3.2801f) << x;
        EXPECT_LE(std::fabs(f - prev), 0.0501f) << x;
        prev = f;
    }
}

TEST(BoardGeometry, ElfGridNeighboursRowAboveFirst) {
    Grid g;
    g.grid.assign(150 * 11, {});
    for (int r = 0; r < 150; ++r)
        for (int c = 0; c < 11; ++c) {
            // In the elf's grid x is the row and y the column, stored row by row with 11 to a row.
            g.grid[r * 11 + c].x = r;
            g.grid[r * 11 + c].y = c;
        }
    auto cells = [&](int r, int c) {
        std::vector<Cell> out;
        for (auto* n : g.getNeibourhood(*g.getItemS(r, c))) out.push_back({n->x, n->y});
        return out;
    };
    EXPECT_EQ(cells(2, 5), (std::vector<Cell>{{1, 4}, {1, 5}, {2, 4}, {2, 6}, {3, 4}, {3, 5}}));
    EXPECT_EQ(cells(3, 5), (std::vector<Cell>{{2, 5}, {2, 6}, {3, 4}, {3, 6}, {4, 5}, {4, 6}}));
    EXPECT_EQ(cells(0, 0), (std::vector<Cell>{{0, 1}, {1, 0}}));
}
