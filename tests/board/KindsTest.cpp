// Bubble kinds on the board: the colour rotation and its family renaming, "@" cells, hidden cells of
// big bubbles, changes of kind and element combinations, doors, dye rings and spiders.
#include "board/BoardFixture.h"
#include "engine/Time.h"
#include "data/DataManager.h"

namespace {
// Loads fixture levels or places single bubbles on a blank board, changes them through the calls
// the game uses, then reads back keys, flags and animation names. The first tests only enter a
// level, because loading alone settles rotation, random cells and hidden cells. The later ones
// start play first, since they need a ready bubble, timed effects or the shot count. Effects that
// take time are waited for with RunUntil before the result is read.
class KindsTest : public BoardTest {};
}  // namespace

TEST_F(KindsTest, RotationRenamesEveryColourFamily) {
    // Only the colour letter moves, so the leading A of "AD" and the J of "JD" stay. Rotation 1
    // takes D, the fourth colour, to 5, which is still E; only sums above 5 wrap, as 4 + 2 = 6
    // does to A.
    struct Case {
        int rotation;
        const char* keys[5];  // (0, 0) .. (0, 4): D, D1, DJ, AD, JD
    } cases[] = {
        {0, {"D", "D1", "DJ", "AD", "JD"}},
        {3, {"B", "B1", "BJ", "AB", "JB"}},  // 4 + 3 = 7, minus 5 = 2
        {1, {"E", "E1", "EJ", "AE", "JE"}},
        {2, {"A", "A1", "AJ", "AA", "JA"}},
    };
    for (const Case& c : cases) {
        Enter(FixtureLevel("families"), c.rotation);
        ASSERT_FALSE(Board()->loadFailed);
        EXPECT_EQ(Board()->randomindex, c.rotation);
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(KeyAt(0, col), c.keys[col]) << c.rotation << " col " << col;
        EXPECT_EQ(KeyAt(0, 5), "H");  // not a colour: never rotated
        // The random-kind table is rotated too, so "@" cells draw rotated plain colours.
        const auto& table = LevelManager::Instance()->gemSpawnChance;
        // The set is built after loading, so it holds the kinds as rotated for this case; a cell
        // drawn from the unrotated table could fall outside it.
        std::set<std::string> allowed;
        for (const auto& e : table) allowed.insert(e.key);
        for (int col = 6; col <= 10; ++col) EXPECT_TRUE(allowed.count(KeyAt(0, col))) << KeyAt(0, col);
        // Each case needs a fresh game, and the preferences are opened again after the reset so
        // that the next Enter finds them ready.
        GameApp::ResetGameState();
        ASSERT_TRUE(hx::Prefs::Open(GameApp::DatabasePath(dir.str())).ok);
    }
}

TEST_F(KindsTest, WildcardCellsAreDrawnIndependently) {
    // Kinds are pooled over five cells and up to six seeds, so one board that happens to draw a
    // single kind does not fail the test. The loop stops as soon as two kinds have been seen.
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 6 && seen.size() < 2; ++seed) {
        Enter(FixtureLevel("families"), 0, 1, seed);
        for (int col = 6; col <= 10; ++col) seen.insert(KeyAt(0, col));
        GameApp::ResetGameState();
        ASSERT_TRUE(hx::Prefs::Open(GameApp::DatabasePath(dir.str())).ok);
    }
    EXPECT_GE(seen.size(), 2u);
}

TEST_F(KindsTest, HiddenCellOfABigBubbleShowsNothing) {
    Enter(FixtureLevel("families"), 0);
    // The hidden cell still holds a bubble object on the grid; only its picture is switched off.
    BubbleObj* hidden = At(1, 0);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->img->activeSelf());
    EXPECT_FALSE(hidden->fxPower);
    EXPECT_EQ(hidden->mBubbleData.i, 1);
}

TEST_F(KindsTest, ChangingToTheSameKeyChangesNothing) {
    EnterAndStart(FixtureLevel("blank"));
    BubbleObj* b = Place("B", 2, 2);
    // Cleared by hand as a marker: a real change of kind sets isCheck again, so a flag that is
    // still false shows that the call did nothing.
    b->isCheck = false;
    b->ChangeTo("B", false);
    EXPECT_FALSE(b->isCheck);
    b->ChangeTo("C", false);
    EXPECT_TRUE(b->isCheck);
    EXPECT_EQ(b->mType, 3);
}

TEST_F(KindsTest, ElementsAddUpToTheBandEffects) {
    EnterAndStart(FixtureLevel("blank"));
    BubbleObj* r = Board()->ready_1.get();
    ASSERT_NE(r, nullptr);
    // Each element key adds its flag and leaves the earlier ones set, so the calls build on each
    // other and their order here gives one, three and then four elements.
    r->ChangeTo("L", false);  // fire
    EXPECT_TRUE(r->skillhuo);
    EXPECT_FALSE(r->fxCombo);
    r->ChangeTo("M", false);  // lightning
    r->ChangeTo("N", false);  // ice
    EXPECT_TRUE(r->skillhuo && r->skilldian && r->skillbing);
    EXPECT_EQ(Board()->skillBingCount, 1);
    ASSERT_TRUE(r->fxCombo);
    EXPECT_EQ(r->fxCombo->GetComponent<hx::SpriteRenderer>()->sprite->name, "Img/Fx/glow_3");
    // The combined glow replaces the single-element effects, so none of them may remain beside it.
    for (auto& e : r->fxElement) EXPECT_FALSE(e);
    r->ChangeTo("O", false);  // wood
    EXPECT_EQ(r->ElementCount(), 4);
    EXPECT_EQ(r->fxCombo->GetComponent<hx::SpriteRenderer>()->sprite->name, "Img/Fx/glow_4");
    // A boss-phase change strips the elements again.
    r->ChangeTo("A", true);
    EXPECT_EQ(r->ElementCount(), 0);
}

TEST_F(KindsTest, DoorsToggleBetweenOpenAndClosed) {
    EnterAndStart(FixtureLevel("blank"));
    BubbleObj* b = Place("A", 0, 0);
    // The two covers start from opposite states: "Men" rests in open_static with bMenOpen false,
    // "Men1" in close_static with it true. SubDoor flips the flag and plays the matching move, so
    // two calls bring the first door back to false.
    Cover(0, 0, "Men");
    EXPECT_EQ(b->lastAnimation, "open_static");
    EXPECT_FALSE(b->bMenOpen);
    b->SubDoor(false, false);
    EXPECT_EQ(b->lastAnimation, "open");
    EXPECT_TRUE(b->bMenOpen);
    b->SubDoor(false, false);
    EXPECT_EQ(b->lastAnimation, "close");
    EXPECT_FALSE(b->bMenOpen);
    BubbleObj* c = Place("A", 0, 2);
    Cover(0, 2, "Men1");
    EXPECT_EQ(c->lastAnimation, "close_static");
    EXPECT_TRUE(c->bMenOpen);
    c->removemen();
    EXPECT_FALSE(c->SubMenObj);
}

TEST_F(KindsTest, DyeColoursTheFirstRingAndTheStraightSecondRing) {
    EnterAndStart(FixtureLevel("blank"));
    // A dye in (4, 5) amid plain bubbles, one of another family, one that is not a colour.
    BubbleObj* dye = Place("RS", 4, 5);
    // The dye sits in an even row, so its diagonal neighbours are in columns 4 and 5. Going one
    // more step in the same direction gives the straight cells, for example (3, 4) then (2, 4);
    // the skipped cells lie between those lines.
    const Cell ring1[] = {{4, 4}, {4, 6}, {3, 5}, {5, 5}, {3, 4}, {5, 4}};
    const Cell straight[] = {{4, 3}, {4, 7}, {2, 4}, {2, 6}, {6, 4}, {6, 6}};
    const Cell skipped[] = {{2, 5}, {6, 5}, {3, 3}, {3, 6}, {5, 3}, {5, 6}};
    for (const Cell& c : ring1) Place(c.row == 4 && c.col == 4 ? "A1" : "A", c.row, c.col);
    for (const Cell& c : straight) Place("B", c.row, c.col);
    for (const Cell& c : skipped) Place("B", c.row, c.col);
    // (4, 4) is of another family ("img" above 5): left as it is.
    dye->Ranse("JZ");  // not a plain colour: the dye picks one still on the board
    // The dye takes its colour at once, while its neighbours follow later. Either A or B may be
    // picked, so the checks below compare with this value: if it is B the first ring turns, if it
    // is A the straight cells do.
    const std::string colour = dye->mBubbleData.key;
    EXPECT_TRUE(colour == "A" || colour == "B") << colour;
    RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(KeyAt(4, 6), "A");  // not yet: the change comes at 0.7 s
    // Together with the first wait this makes 0.9 s, past the moment of the change.
    RunUntil([] { return false; }, 0.4);
    for (const Cell& c : ring1) {
        if (c.row == 4 && c.col == 4) continue;
        EXPECT_EQ(KeyAt(c.row, c.col), colour) << c.row << "," << c.col;
    }
    EXPECT_EQ(KeyAt(4, 4), "A1");
    for (const Cell& c : straight) EXPECT_EQ(KeyAt(c.row, c.col), colour) << c.row << "," << c.col;
    for (const Cell& c : skipped) EXPECT_EQ(KeyAt(c.row, c.col), "B") << c.row << "," << c.col;
}

TEST_F(KindsTest, APoppingSpiderPlaysItsEndAndTakesAThirdOfASecondLonger) {
    EnterAndStart(FixtureLevel("blank"));
    auto popSeconds = [this](const char* key, int col) {
        // The Ref goes empty when the bubble is destroyed, which ends the timing. The animation
        // name has to be copied while the bubble still exists, so seen keeps the last one played.
        hx::Ref<BubbleObj> b(Place(key, 0, col));
        BubbleObj* raw = b.get();
        std::string seen;
        const double t0 = hx::Time::time;
        raw->RemoveBubble(false, 0, false, true);
        RunUntil([&] {
            if (BubbleObj* o = b.get()) seen = o->lastAnimation;
            return !b;
        }, 3);
        return std::pair{hx::Time::time - t0, seen};
    };
    const auto [plain, plainAnim] = popSeconds("A", 3);
    const auto [spider, spiderAnim] = popSeconds("GR", 5);
    EXPECT_EQ(spiderAnim, "remove");
    // Both pops are timed the same way, so the subtraction leaves only the time the spider's
    // ending adds.
    EXPECT_NEAR(spider - plain, 0.333, 0.03);
}

TEST_F(KindsTest, SpidersWebOneVictimEachAtMostThree) {
    EnterAndStart(FixtureLevel("blank"));
    BubbleObj* spider1 = Place("GR", 0, 0);
    BubbleObj* spider2 = Place("GR", 0, 2);
    BubbleObj* victim = Place("A", 1, 0);
    Place("B", 0, 4);
    Cover(0, 4, "Suo");  // a locked bubble is no victim
    auto* rc = RemoveController::Instance;
    // Spiders act only when the shot count is a multiple of three and bPlayzhizhuOne is set;
    // acting clears the flag, so one shot cannot trigger them twice.
    rc->shootIndex = 3;
    DataManager::Instance()->bPlayzhizhuOne = true;
    rc->Playzhizhu();
    EXPECT_FALSE(DataManager::Instance()->bPlayzhizhuOne);
    EXPECT_EQ(spider1->lastAnimation, "attack");
    EXPECT_EQ(spider2->lastAnimation, "attack");
    // The web lands some time after the attack animation starts, so the victim is polled instead
    // of checked at once.
    RunUntil([&] { return victim->fx_ganran_obj; }, 3);
    EXPECT_TRUE(victim->fx_ganran_obj);
    EXPECT_FALSE(At(0, 4)->fx_ganran_obj);
    // Not on a shot count that is a multiple of three.
    rc->shootIndex = 4;
    // The first call used up the flag, so it is set again; finding it still true afterwards shows
    // that the call on shot 4 left without acting.
    DataManager::Instance()->bPlayzhizhuOne = true;
    rc->Playzhizhu();
    EXPECT_TRUE(DataManager::Instance()->bPlayzhizhuOne);
}
