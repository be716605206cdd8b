// The powers of popping bubbles: which power a bubble's kind and marks choose, the exact cells of each
// area in their order, the two-element halves, the bands, the boss's one hit per power and the waits
// the camera is given.
#include <set>

#include "board/BoardFixture.h"
#include "board/BoardHud.h"
#include "engine/Time.h"

namespace {

class PowersTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        EnterAndStart(FixtureLevel("blank"));
        At(0, 10)->RemoveBubble(true, 0, false, true);  // the fixture's corner stone
        Frames(1);
        Record();
    }
    /// Fills rows r0..r1 (every valid column) with a plain blocker.
    static void Fill(int r0, int r1, const std::string& key = "F") {
        for (int r = r0; r <= r1; ++r)
            for (int c = 0; c < 11 - (r % 2); ++c)
                if (!At(r, c)) Place(key, r, c);
    }
    /// Pops a bubble the way a match pops it and waits for the board to come to rest.
    void Pop(BubbleObj* b, bool wait = true) {
        b->RemoveBubble(false, 0, false, true);
        if (wait) Settle();
    }
    static std::vector<Cell> Cleared(const std::string& power) {
        for (const auto& p : BoardRecorder::powers)
            if (p.name == power) {
                std::vector<Cell> out;
                for (const auto& d : p.cleared) out.push_back({d.row, d.col});
                return out;
            }
        return {};
    }
    static std::vector<std::string> PowersRun() {
        std::vector<std::string> out;
        for (const auto& p : BoardRecorder::powers) out.push_back(p.name);
        return out;
    }
    static std::vector<Cell> Row(int r) {
        std::vector<Cell> out;
        for (int c = 0; c < 11 - (r % 2); ++c) out.push_back({r, c});
        return out;
    }
};

}  // namespace

TEST_F(PowersTest, EachKindRunsItsOwnPowerAndTellsTheCameraHowLongToWait) {
    struct Case {
        const char* key;
        const char* power;
        float delay;
    } cases[] = {{"ZD", "bomb", 0.6f}, {"L", "fire", 1.52f}, {"M", "lightning", 0.733f},
                 {"N", "ice", 1.44f},  {"O", "wood", 1.2f},  {"JG", "laser", 1.16f},
                 {"A", nullptr, 0},    {"H", nullptr, 0}};
    for (const Case& c : cases) {
        Fill(0, 3);
        MapMoveSpawner::Instance->delayTime = 0;
        BoardRecorder::Clear();
        BubbleObj* p = At(2, 4);
        p->RemoveBubble(true, 0, false, true);
        Frames(1);
        Pop(Place(c.key, 2, 4));
        if (c.power) {
            EXPECT_EQ(PowersRun(), std::vector<std::string>{c.power}) << c.key;
            EXPECT_FLOAT_EQ(MapMoveSpawner::Instance->delayTime, c.delay) << c.key;
        } else {
            EXPECT_TRUE(PowersRun().empty()) << c.key;
        }
        for (int r = 0; r < 150; ++r)
            for (int col = 0; col < 11; ++col)
                if (BubbleObj* b = At(r, col)) b->RemoveBubble(true, 0, false, true);
        Settle();
    }
}

TEST_F(PowersTest, AreasClearExactlyTheirCellsInOrder) {
    using V = std::vector<Cell>;
    // Bomb and laser: the six neighbours in the board's neighbour order.
    Fill(0, 9);
    const V six = {{5, 3}, {5, 5}, {4, 4}, {6, 4}, {4, 5}, {6, 5}};
    At(5, 4)->RemoveBubble(true, 0, false, true);
    Frames(1);
    Pop(Place("ZD", 5, 4));
    EXPECT_EQ(Cleared("bomb"), six);

    // Fire: the six, then the second ring walked from each of them, each cell once.
    Fill(0, 9);
    BoardRecorder::Clear();
    At(5, 4)->RemoveBubble(true, 0, false, true);
    Frames(1);
    Pop(Place("L", 5, 4));
    const V fire = Cleared("fire");
    ASSERT_EQ(fire.size(), 18u);
    EXPECT_EQ(V(fire.begin(), fire.begin() + 6), six);
    EXPECT_EQ(fire[6], (Cell{5, 2}));  // the first new neighbour of (5, 3)
    std::set<std::pair<int, int>> unique;
    for (const Cell& c : fire) unique.insert({c.row, c.col});
    EXPECT_EQ(unique.size(), 18u);
    EXPECT_FALSE(unique.count({5, 4}));

    // Lightning: the whole row, left to right; 10 cells on an odd row, 11 on an even one.
    for (int row : {5, 4}) {
        Fill(0, 9);
        BoardRecorder::Clear();
        At(row, 6)->RemoveBubble(true, 0, false, true);
        Frames(1);
        Pop(Place("M", row, 6));
        V expected = Row(row);
        expected.erase(expected.begin() + 6);
        EXPECT_EQ(Cleared("lightning"), expected) << row;
    }

    // Laser: the six, and nothing further.
    Fill(0, 9);
    BoardRecorder::Clear();
    At(5, 4)->RemoveBubble(true, 0, false, true);
    Frames(1);
    Pop(Place("JG", 5, 4));
    EXPECT_EQ(Cleared("laser"), six);
}

TEST_F(PowersTest, WoodClimbsTheStaggeredColumnAboveIt) {
    struct Case {
        Cell p;
        std::vector<Cell> cells;
    } cases[] = {
        // Column 0 of an even row: the odd rows above have no cell to the left.
        {{6, 0}, {{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}}},
        {{6, 3}, {{5, 2}, {5, 3}, {4, 3}, {3, 2}, {3, 3}, {2, 3}, {1, 2}, {1, 3}}},
        // An odd row: one cell on the odd rows, two on the even rows.
        {{5, 3}, {{4, 3}, {4, 4}, {3, 3}, {2, 3}, {2, 4}, {1, 3}, {0, 3}, {0, 4}}},
        // Near the top only the rows that exist.
        {{2, 5}, {{1, 4}, {1, 5}, {0, 5}}},
    };
    for (const Case& c : cases) {
        Fill(0, 8);
        BoardRecorder::Clear();
        At(c.p.row, c.p.col)->RemoveBubble(true, 0, false, true);
        Frames(1);
        Pop(Place("O", c.p.row, c.p.col));
        EXPECT_EQ(Cleared("wood"), c.cells) << c.p.row << "," << c.p.col;
    }
}

TEST_F(PowersTest, WoodTakesItsColumnARowEveryFifthOfASecond) {
    Fill(0, 8);
    hx::Ref<BubbleObj> near = At(5, 2), far = At(1, 2);
    At(6, 3)->RemoveBubble(true, 0, false, true);
    Frames(1);
    Pop(Place("O", 6, 3), false);
    RunUntil([] { return false; }, 0.25);
    EXPECT_TRUE(near->isRemove);
    // The fifth row goes a second after the first: its pop has not even begun.
    ASSERT_TRUE(far);
    EXPECT_TRUE(far->isRemove);
    EXPECT_TRUE(far->gameObject->transform.localScale.x > 0.5f);
    Settle();
    EXPECT_FALSE(far);
}

TEST_F(PowersTest, IceSparesTheGroupBeingPopped) {
    Fill(0, 2, "H");
    // Two A's and an ice bubble around the landing cell (3, 4).
    At(2, 4)->RemoveBubble(true, 0, false, true);
    At(2, 3)->RemoveBubble(true, 0, false, true);
    Frames(1);
    Place("A", 2, 3);
    Place("A", 2, 4);
    Place("N", 3, 3);
    Place("H", 3, 2);  // the ice's one victim
    BubbleObj* shot = Place("A", 3, 4);
    Resolve(shot);
    const auto ice = Cleared("ice");
    // (2, 3) and (2, 4) pop with the group; the ice takes only what is not in it.
    EXPECT_EQ(ice, (std::vector<Cell>{{3, 2}}));
}

TEST_F(PowersTest, ABombInACornerPaysEachNeighbour250) {
    Place("F", 0, 1);
    Place("F", 1, 0);
    Place("F", 0, 5);  // keeps the board from emptying
    const int before = Score();
    Pop(Place("ZD", 0, 0));
    EXPECT_EQ(Cleared("bomb"), (std::vector<Cell>{{0, 1}, {1, 0}}));
    EXPECT_EQ(Score() - before, 500);
    // Alone, it only bursts itself.
    BoardRecorder::Clear();
    Pop(Place("ZD", 0, 8));
    EXPECT_TRUE(Cleared("bomb").empty());
}

TEST_F(PowersTest, ABombFlagOrAnElementMarkOnTheWrongKindDoesNothing) {
    Fill(0, 3);
    struct Case {
        const char* key;
        void (*mark)(BubbleObj*);
    } cases[] = {
        {"A", [](BubbleObj* b) { b->skillhuo = true; }},     // fire mark on a plain bubble
        {"M", [](BubbleObj* b) { b->skillhuo = true; }},     // fire mark on lightning
        {"L", [](BubbleObj* b) { b->skillzhadan = true; }},  // bomb flag on fire: no power at all
    };
    for (const Case& c : cases) {
        BoardRecorder::Clear();
        At(1, 5)->RemoveBubble(true, 0, false, true);
        Frames(1);
        BubbleObj* b = Place(c.key, 1, 5);
        c.mark(b);
        Pop(b);
        EXPECT_TRUE(PowersRun().empty()) << c.key;
        Fill(0, 3);
    }
}

TEST_F(PowersTest, TwoElementsRunTheSecondHalfWhenTheFirstBurstEnds) {
    struct Case {
        bool huo, mu, dian, bing;
        std::vector<std::string> order;
        float delay;
    } cases[] = {
        {true, true, false, false, {"fire", "wood"}, 1.52f + 1.2f},
        {true, false, true, false, {"fire", "lightning"}, 1.52f + 0.733f},
        {false, true, true, false, {"lightning", "wood"}, 0.733f + 1.2f},
        {false, false, true, true, {"ice", "lightning"}, 1.44f + 0.733f},
        {false, true, false, true, {"ice", "wood"}, 1.44f + 1.2f},
        {true, false, false, true, {"fire"}, 1.52f},
    };
    for (const Case& c : cases) {
        Fill(0, 12);
        BoardRecorder::Clear();
        At(10, 5)->RemoveBubble(true, 0, false, true);
        Frames(1);
        BubbleObj* p = Place("A", 10, 5);
        p->skillhuo = c.huo;
        p->skillmu = c.mu;
        p->skilldian = c.dian;
        p->skillbing = c.bing;
        hx::Ref<BubbleObj> ref(p);
        Pop(p, false);
        Frames(2);
        EXPECT_EQ(PowersRun(), std::vector<std::string>{c.order[0]});
        EXPECT_FLOAT_EQ(MapMoveSpawner::Instance->delayTime, c.delay);
        // The bubble stays under "-Remove" until its last half, holding the fall.
        RunUntil([] { return false; }, 0.3);
        EXPECT_TRUE(ref) << c.order[0];
        Settle();
        EXPECT_EQ(PowersRun(), c.order);
        EXPECT_FALSE(ref);
        for (int r = 0; r < 150; ++r)
            for (int col = 0; col < 11; ++col)
                if (BubbleObj* b = At(r, col)) b->RemoveBubble(true, 0, false, true);
        Settle();
    }
}

TEST_F(PowersTest, TheThreeElementBandClearsSevenRowsBelowFirst) {
    Fill(0, 9);
    At(2, 4)->RemoveBubble(true, 0, false, true);
    Frames(1);
    BubbleObj* p = Place("A", 2, 4);
    p->skillhuo = p->skillmu = p->skilldian = true;
    Pop(p);
    // Rows 2..5 first, then 1 and 0; row -1 does not exist.
    std::vector<Cell> expected;
    for (int r : {2, 3, 4, 5, 1, 0})
        for (const Cell& c : Row(r))
            if (!(c.row == 2 && c.col == 4)) expected.push_back(c);
    EXPECT_EQ(Cleared("band3"), expected);
    EXPECT_FLOAT_EQ(MapMoveSpawner::Instance->delayTime, 2.1f);
}

TEST_F(PowersTest, TheFourElementBandRipplesUpFromTheLowestRow) {
    // The shot is the lowest bubble: rows P.row - 11 .. the lowest other row, from the bottom up.
    Fill(0, 14);
    At(14, 5)->RemoveBubble(true, 0, false, true);
    Frames(1);
    BubbleObj* p = Place("A", 14, 5);
    p->skillhuo = p->skillmu = p->skilldian = p->skillbing = true;
    Pop(p, false);
    Frames(1);  // a pop, even one with no delay, goes on the next frame
    const auto cleared = Cleared("band4");
    ASSERT_FALSE(cleared.empty());
    EXPECT_EQ(cleared.front().row, 14);
    EXPECT_EQ(cleared.back().row, 3);
    for (size_t k = 1; k < cleared.size(); ++k) EXPECT_LE(cleared[k].row, cleared[k - 1].row);
    EXPECT_NE(At(2, 0), nullptr);  // above the band
    EXPECT_FLOAT_EQ(MapMoveSpawner::Instance->delayTime, 2.5f);
    Settle();

    // Everything else more than eleven rows above: the band finds nothing to clear.
    for (int r = 0; r < 150; ++r)
        for (int col = 0; col < 11; ++col)
            if (BubbleObj* b = At(r, col)) b->RemoveBubble(true, 0, false, true);
    Frames(2);
    BoardRecorder::Clear();
    Fill(0, 2);
    BubbleObj* low = Place("A", 14, 5);
    low->skillhuo = low->skillmu = low->skilldian = low->skillbing = true;
    Pop(low);
    EXPECT_TRUE(Cleared("band4").empty());
    EXPECT_NE(At(0, 0), nullptr);
}

TEST_F(PowersTest, APowerHurtsTheBossOnceHowManyBossCellsItTouches) {
    auto powerHits = [] {
        int n = 0;
        for (const auto& e : BoardRecorder::events) n += e == "boss_hit";
        return n;
    };
    // Three boss cells in the fire area (the boss is never removed while the level runs).
    Fill(0, 9);
    const std::vector<Cell> boss = {{5, 3}, {4, 4}, {6, 6}};
    for (const Cell& c : boss) {
        At(c.row, c.col)->RemoveBubble(true, 0, false, true);
        Frames(1);
        Place("HBoss", c.row, c.col);
    }
    At(5, 4)->RemoveBubble(true, 0, false, true);
    Frames(1);
    BoardRecorder::Clear();
    Pop(Place("L", 5, 4));
    EXPECT_EQ(powerHits(), 1);
    for (const Cell& c : boss) EXPECT_NE(At(c.row, c.col), nullptr);
    // The laser does not hurt the boss at all.
    Fill(0, 9);
    At(5, 5)->RemoveBubble(true, 0, false, true);
    Frames(1);
    BoardRecorder::Clear();
    Pop(Place("JG", 5, 5));  // next to (4, 4) and (6, 6)... and (5, 4) refilled
    EXPECT_EQ(powerHits(), 0);
}
