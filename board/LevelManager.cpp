/*
 * Turns a level file into the state of one play and keeps the bubble and life counts.
 * LoadLevelData resets the counters and has ParseLevelDocument check the text, through Reader for
 * its form and CheckCells for its sense. A document without faults is then moved into the members,
 * dare stages get their random buckets, and FailedGoGame adds help after earlier losses. During
 * play CutBubble counts the shots down, while CutLove and AddLove work on values kept in the
 * store.
 */
#include "board/LevelManager.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "audio/SoundController.h"
#include "board/BoardHud.h"
#include "board/BubbleKind.h"
#include "board/PassLevel.h"
#include "data/DataManager.h"
#include "data/DataTable.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "platform/Services.h"
#include "store/TestScript.h"
#include "store/UserManager.h"

namespace {

using nlohmann::json;

std::string K(const std::string& key) {
    return DataManager::SDBNO + key;
}

bool IsDareStage(int id) {
    return id >= 10001 && id <= 19999;
}

// Reading the document: every check names the member path, so a designer finds the fault at once.
class Reader {
  public:
    explicit Reader(std::string where) : where_(std::move(where)) {}
    std::string error;

    // Keeps the first fault, so a later one cannot replace the message; answering false lets a
    // check end with return Fail(...).
    bool Fail(const std::string& path, const std::string& what) {
        if (error.empty()) error = where_ + ": " + path + " " + what;
        return false;
    }
    // The pointer leads into obj and lives as long as the document does; null means the fault is
    // already recorded.
    const json* Member(const json& obj, const std::string& name, const std::string& path) {
        auto it = obj.find(name);
        if (it == obj.end()) {
            Fail(path, "is missing");
            return nullptr;
        }
        return &*it;
    }
    const json* Object(const json& obj, const std::string& name) {
        const json* m = Member(obj, name, Q(name));
        if (m && !m->is_object()) {
            Fail(Q(name), "must be an object");
            return nullptr;
        }
        return m;
    }
    const json* Array(const json& obj, const std::string& name) {
        const json* m = Member(obj, name, Q(name));
        if (m && !m->is_array()) {
            Fail(Q(name), "must be an array");
            return nullptr;
        }
        return m;
    }
    // Members said to be integers must be JSON integers; 3.0 or "3" are refused.
    bool Integer(const json& obj, const std::string& name, const std::string& path, int& out) {
        const json* m = Member(obj, name, path);
        if (!m) return false;
        if (!m->is_number_integer()) return Fail(path, "must be an integer");
        // Read in 64 bits first, so that 3000000000 is refused rather than cut down to an int.
        const auto v = m->get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) return Fail(path, "is out of range");
        out = static_cast<int>(v);
        return true;
    }
    // Fields of array entries are read as text and then as a decimal integer: "3" and 3 both work.
    bool Decimal(const json& obj, const std::string& name, const std::string& path, int& out) {
        const json* m = Member(obj, name, path);
        if (!m) return false;
        std::string text;
        if (m->is_number_integer())
            text = std::to_string(m->get<long long>());
        else if (m->is_string())
            text = m->get<std::string>();
        else
            return Fail(path, "must be a whole number or a text holding one");
        // Both forms end in ParseInt, so they pass the same test; a JSON 3.0 is no integer and has
        // been refused above.
        auto v = ParseInt(text);
        if (!v) return Fail(path, "must be a whole number, not \"" + text + "\"");
        out = *v;
        return true;
    }
    bool Text(const json& obj, const std::string& name, const std::string& path, std::string& out) {
        const json* m = Member(obj, name, path);
        if (!m) return false;
        if (!m->is_string()) return Fail(path, "must be a text");
        out = m->get<std::string>();
        return true;
    }
    static std::string Q(const std::string& n) { return "\"" + n + "\""; }

  private:
    std::string where_;
};

// Entries name the row "x" and the column "y". Reading stops at the first fault, for example at
// "bubble"[4]."x", and out then holds the entries before it.
bool ReadCells(Reader& r, const json& doc, const std::string& name, std::vector<BUBBLEDATA>& out) {
    const json* arr = r.Array(doc, name);
    if (!arr) return false;
    out.clear();
    out.reserve(arr->size());
    for (size_t n = 0; n < arr->size(); ++n) {
        const json& e = (*arr)[n];
        const std::string path = Reader::Q(name) + "[" + std::to_string(n) + "]";
        if (!e.is_object()) return r.Fail(path, "must be an object");
        BUBBLEDATA d;
        if (!r.Text(e, "key", path + ".\"key\"", d.key)) return false;
        if (!r.Decimal(e, "x", path + ".\"x\"", d.row)) return false;
        if (!r.Decimal(e, "y", path + ".\"y\"", d.col)) return false;
        if (!r.Decimal(e, "s", path + ".\"s\"", d.s)) return false;
        if (!r.Decimal(e, "i", path + ".\"i\"", d.i)) return false;
        out.push_back(std::move(d));
    }
    return true;
}

// Rows have 11 and 10 cells by turns: column 10 exists in row 2 but not in row 3.
bool ValidCell(int row, int col) {
    return row >= 0 && col >= 0 && row < 150 && col < 11 - (row % 2);
}

// The board is built straight from these lists, so a record that would make it misbehave is a fault of
// the file: a cell off the grid, two bubbles in one cell, a cover or under-layer over an empty cell,
// a kind the bubble table does not know.
// A kind the level uses must have a sound row in the bubble table: the board reads its colour, picture
// and power from there.
bool CheckKind(Reader& r, const std::string& path, const std::string& key) {
    if (!BubbleKinds::Has(key)) return r.Fail(path, "names the unknown bubble kind \"" + key + "\"");
    const BubbleKind& k = BubbleKinds::Get(key);
    if (!k.fault.empty())
        return r.Fail(path, "names the bubble kind \"" + key + "\", but in Data/Bubble " + k.fault);
    return true;
}

bool CheckCells(Reader& r, const LevelManager::LevelDocument& d) {
    // With no bubble table loaded the kinds go unchecked, but the cell rules still hold.
    const bool haveTable = !DataManager::Instance()->dBubble.empty();
    std::vector<char> filled(150 * 11, 0);
    for (size_t n = 0; n < d.bubble.size(); ++n) {
        const BUBBLEDATA& b = d.bubble[n];
        const std::string path = "\"bubble\"[" + std::to_string(n) + "]";
        if (!ValidCell(b.row, b.col))
            return r.Fail(path, "stands outside the board (row " + std::to_string(b.row) + ", col " +
                                    std::to_string(b.col) + ")");
        // The index stays within the 1650 flags because ValidCell has passed; row 3, col 4 is flag
        // 37.
        char& f = filled[b.row * 11 + b.col];
        if (f)
            return r.Fail(path, "is a second bubble in row " + std::to_string(b.row) + ", col " +
                                    std::to_string(b.col));
        f = 1;
        // "@" is no kind of its own but a cell drawn from ObjChance, so the table is not asked
        // about it.
        if (b.key != "@" && haveTable && !CheckKind(r, path + ".\"key\"", b.key)) return false;
    }
    auto onBubbles = [&](const std::vector<BUBBLEDATA>& list, const char* name) {
        for (size_t n = 0; n < list.size(); ++n) {
            const BUBBLEDATA& b = list[n];
            const std::string path = Reader::Q(name) + "[" + std::to_string(n) + "]";
            if (!ValidCell(b.row, b.col) || !filled[b.row * 11 + b.col])
                return r.Fail(path, "names row " + std::to_string(b.row) + ", col " + std::to_string(b.col) +
                                        ", where \"bubble\" has no bubble");
        }
        return true;
    };
    if (!onBubbles(d.sub, "sub") || !onBubbles(d.down, "down")) return false;
    // These cells need to lie on the board but, unlike sub and down, need no bubble in them.
    for (size_t n = 0; n < d.qmsub.size(); ++n) {
        const BUBBLEDATA& b = d.qmsub[n];
        if (!ValidCell(b.row, b.col))
            return r.Fail("\"qmsub\"[" + std::to_string(n) + "]", "stands outside the board");
    }
    if (d.ObjChance.empty())
        return r.Fail("\"ObjChance\"",
                      "is empty: new ready bubbles, \"@\" cells and the end bonus draw from it");
    if (!haveTable) return true;
    for (size_t n = 0; n < d.ObjChance.size(); ++n)
        if (!CheckKind(r, "\"ObjChance\"[" + std::to_string(n) + "].\"Key\"", d.ObjChance[n].key))
            return false;
    // The boosters and the buckets turn shots into these kinds during any level.
    for (const char* key : BubbleKinds::kFixedKeys) {
        if (!BubbleKinds::Has(key))
            return r.Fail("(boosters)", std::string("cannot be played: Data/Bubble has no row for \"") + key +
                                            "\", which boosters and buckets turn shots into");
        if (!CheckKind(r, "(boosters)", key)) return false;
    }
    return true;
}

// Nothing is returned for a file that cannot be opened; an empty file gives an empty text, which
// the parser then refuses as not JSON.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// Level 50 gives Level_50, 102 gives Level_102_1, 10001 gives Level_10001 and 80003 gives
// Level_80003.
std::string LevelManager::LevelFileName(int id) {
    std::string name = "Level_" + std::to_string(id);
    const bool plain = id < 102 || IsDareStage(id) || id >= 80000;
    if (!plain) name += "_1";
    return name;
}

// Checks and fills d member by member and ends at the first fault, so after false d may be half
// filled and must not be used; error then holds the message.
bool LevelManager::ParseLevelDocument(const std::string& where, std::string text, LevelDocument& d,
                                      std::string& error) {
    // Files saved on Windows: every CR LF pair goes before parsing.
    for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p)) text.erase(p, 2);
    Reader r(where);
    // The false turns exceptions off: broken text yields a discarded value, tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = where + ": is not JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = where + ": must hold one JSON object";
        return false;
    }
    auto done = [&](bool ok) {
        if (!ok) error = r.error;
        return ok;
    };
    if (!r.Integer(doc, "BallNumber", "\"BallNumber\"", d.BallNumber)) return done(false);
    const json* star = r.Object(doc, "Star");
    if (!star) return done(false);
    if (!r.Integer(*star, "star1", "\"Star\".\"star1\"", d.star1) ||
        !r.Integer(*star, "star2", "\"Star\".\"star2\"", d.star2) ||
        !r.Integer(*star, "star3", "\"Star\".\"star3\"", d.star3))
        return done(false);
    const json* ready = r.Object(doc, "ReadyBubble");
    if (!ready) return done(false);
    int* rs[4] = {&d.R1, &d.R2, &d.R3, &d.R4};
    for (int k = 0; k < 4; ++k) {
        const std::string n = "R" + std::to_string(k + 1);
        if (!r.Integer(*ready, n, "\"ReadyBubble\".\"" + n + "\"", *rs[k])) return done(false);
    }
    const json* gang = r.Object(doc, "Gang");
    if (!gang) return done(false);
    for (int k = 0; k < 5; ++k) {
        const std::string n = "Gang" + std::to_string(k + 1);
        if (!r.Integer(*gang, n, "\"Gang\".\"" + n + "\"", d.Gang[k])) return done(false);
    }
    const json* type = r.Object(doc, "LevelType");
    if (!type) return done(false);
    if (!r.Integer(*type, "Type", "\"LevelType\".\"Type\"", d.Type) ||
        !r.Integer(*type, "Number", "\"LevelType\".\"Number\"", d.Number))
        return done(false);
    const json* chance = r.Array(doc, "ObjChance");
    if (!chance) return done(false);
    d.ObjChance.clear();
    for (size_t n = 0; n < chance->size(); ++n) {
        const json& e = (*chance)[n];
        const std::string path = "\"ObjChance\"[" + std::to_string(n) + "]";
        if (!e.is_object()) return done(r.Fail(path, "must be an object"));
        LevelObject o;
        if (!r.Text(e, "Key", path + ".\"Key\"", o.key)) return done(false);
        if (!r.Decimal(e, "P", path + ".\"P\"", o.value)) return done(false);
        d.ObjChance.push_back(std::move(o));
    }
    if (!ReadCells(r, doc, "bubble", d.bubble) || !ReadCells(r, doc, "sub", d.sub) ||
        !ReadCells(r, doc, "qmsub", d.qmsub) || !ReadCells(r, doc, "down", d.down))
        return done(false);
    if (!CheckCells(r, d)) return done(false);
    // Moved last, because the pointers star, ready, gang, type and chance lead into doc.
    d.json = std::move(doc);
    return true;
}

// Loads the selected level for -1, otherwise the one given. False leaves the reason in sLoadError
// and bLoadOver unset, with the counters already reset.
bool LevelManager::LoadLevelData(int iLevelID) {
    auto* dm = DataManager::Instance();
    auto* store = TestScript::Instance();
    sLoadError.clear();
    dm->bRateUsUIOpen = false;
    bBossHuang3Change = 0;
    bLoadOver = false;
    bBossHuang = false;
    bBossHuangReward = true;

    int id = iLevelID == -1 ? iNowSelectLevelIndex : iLevelID;
    if (id >= 80000) {
        int r = hx::Random::Range(1, 10);
        if (store->GetInt(K("DB_FirstInHuangchong"), 0) == 0) {
            r = 1;
            store->SetInt(K("DB_FirstInHuangchong"), 1);
        }
        // The draw is added to iNowSelectLevelIndex, not to the id passed in: an index of 80000
        // and a draw of 4 load level 80004. Until the stored flag is set the draw is fixed at 1.
        iNowSelectLevelIndex += r;
        id = iNowSelectLevelIndex;
        LTbubbleBoss.clear();
        BoardHud::CheckBossLevel();
    }
    const std::string name = LevelFileName(id);
    bBossHuang = id >= 80000;

    G1 = G2 = G3 = G4 = G5 = 0;
    RBubbleSum = 0;
    iNowStar = 0;
    star1 = star2 = star3 = 0;
    iBubbleCount = iBubbleCountOver = 0;
    iLevelType = iLevelCount = 0;
    R1 = R2 = R3 = R4 = 0;
    ijiesuanScore = 1000;
    bstartbubble = false;
    bflylevel = false;
    dm->bLevel3OpenPlay = false;

    // An override swaps the file alone; the dare and boss rules still follow the id.
    const std::string where = sLevelFileOverride.empty() ? "Data/level/" + name : sLevelFileOverride;
    std::optional<std::string> text = sLevelFileOverride.empty()
                                          ? hx::Resources::LoadText("Data/level/" + name)
                                          : ReadFile(sLevelFileOverride);
    LevelDocument doc;
    if (!text)
        sLoadError = where + ": the level file is missing";
    else
        ParseLevelDocument(where, std::move(*text), doc, sLoadError);
    if (!sLoadError.empty()) {
        hx::Log::Error("Qm level load failed: " + sLoadError);
        return false;
    }
    dJsonData = std::move(doc.json);

    iBubbleCount = doc.BallNumber;
    // At dareIndex 0 the file's count is put in iDareBushu; a dare stage with another index starts
    // from what is there now instead of from its own file.
    if (dareIndex == 0) dm->iDareBushu = iBubbleCount;
    if (IsDareStage(id) && dareIndex != 0) iBubbleCount = dm->iDareBushu;
    ++iFailureAll;
    if (iBubbleCount < 3) iBubbleCount = 3;

    star1 = doc.star1;
    star2 = doc.star2;
    star3 = doc.star3;
    R1 = doc.R1;
    R2 = doc.R2;
    R3 = doc.R3;
    R4 = doc.R4;
    G1 = doc.Gang[0];
    G2 = doc.Gang[1];
    G3 = doc.Gang[2];
    G4 = doc.Gang[3];
    G5 = doc.Gang[4];
    // A dare stage can gain buckets on top of the file's: about 15 in 100 for G1 and 35 in 100
    // each for G2, G4 and G5. G3 is left as the file has it.
    if (IsDareStage(id)) {
        if (hx::Random::Range(0, 999) < 150) G1 = 1;
        if (hx::Random::Range(0, 999) < 350) G2 = 1;
        if (hx::Random::Range(0, 999) < 350) G4 = 1;
        if (hx::Random::Range(0, 999) < 350) G5 = 1;
        // With none of the four set one is forced: a draw of 0 to 49 gives G1, 50 to 349 G2, 350
        // to 649 G4 and the rest G5.
        if (G1 + G2 + G4 + G5 == 0) {
            const int d = hx::Random::Range(0, 999);
            if (d < 50)
                G1 = 1;
            else if (d < 350)
                G2 = 1;
            else if (d < 650)
                G4 = 1;
            else
                G5 = 1;
        }
    }
    iLevelType = doc.Type;
    iLevelCount = doc.Number;

    gemSpawnChance = std::move(doc.ObjChance);
    LTbubble = std::move(doc.bubble);
    if (bBossHuang) LTbubbleBoss = LTbubble;
    LTsub = std::move(doc.sub);
    Lqmsub = std::move(doc.qmsub);
    // Any qmsub entry makes this a fly level, without which FindPath::FindingPath refuses to
    // search.
    bflylevel = !Lqmsub.empty();
    LTDown = std::move(doc.down);

    BoardHud::ShowGoalIcon(bflylevel);
    if (PassLevel::action) PassLevel::action->InitMubiao();
    Services::Get().Event("enter:" + std::to_string(id));

    bLoadOver = true;
    bGoNextMap = bExit = bFirstInMap = bRstart = bLastWin = bLoseGame = false;
    dm->bFirstLose = true;
    Services::Get().Event("LevelStart:" + std::to_string(id));
    if (SoundController::action) SoundController::action->ClearPlay();
    BoardHud::InitStarData();
    // Arms the ten-bubble warning again. FailedGoGame comes last because it adds to the bubble
    // count and bucket flags set above.
    isNew = true;
    FailedGoGame();
    return true;
}

bool LevelManager::GetGangSkill(int iGangID) const {
    switch (iGangID) {
        case 1:
            return G1 == 1;
        case 2:
            return G2 == 1;
        case 3:
            return G3 == 1;
        case 4:
            return G4 == 1;
        case 5:
            return G5 == 1;
        default:
            return false;
    }
}

// Helps a player who has lost the level before, by the count n stored for it. Up to level 50 an n
// of 2 gives 8 bubbles and skills 1 and 2; level 120 with an n of 3 gives 5 bubbles, skill 1, a
// bucket and skill 0; above 200 it is 3 bubbles whatever n is. Since the help is added to loaded
// values, it must run once per load.
void LevelManager::FailedGoGame() {
    auto* store = TestScript::Instance();
    const int L = iNowSelectLevelIndex;
    const int n = store->GetInt(K("UserLevelGamelose") + std::to_string(L), 0);
    if (n <= 0) return;
    auto grant = [&](int k) { store->SetInt(K("DB_Skill_SelectNew_") + std::to_string(k), 1); };
    if (L <= 50) {
        if (n == 1) {
            iBubbleCount += 5;
            grant(1);
        } else {
            iBubbleCount += 8;
            grant(1);
            grant(2);
        }
    } else if (L <= 150) {
        iBubbleCount += n >= 3 ? 5 : 3;
        if (n >= 2) grant(1);
        if (n >= 3) {
            // One more bucket: a uniform pick among the inactive ones of 1, 2, 4, 5.
            int* flags[4] = {&G1, &G2, &G4, &G5};
            std::vector<int*> off;
            for (int* f : flags)
                if (*f != 1) off.push_back(f);
            if (!off.empty()) {
                // Each inactive flag owns 100 numbers: with three left d runs from 0 to 299, and
                // 250 picks the third. The - 1 keeps d / 100 inside the list.
                const int d = hx::Random::Range(0, 100 * static_cast<int>(off.size()) - 1);
                *off[d / 100] = 1;
            }
            grant(0);
        }
    } else if (L <= 200) {
        iBubbleCount += 3;
        if (n >= 2) grant(1);
        if (n >= 3) grant(2);
    } else {
        iBubbleCount += 3;
    }
}

// Grid::FlyGrid sets bWin as soon as the elf sets off for row 0, so the answer turns false there
// even with bubbles left.
bool LevelManager::CheckBubble() const {
    return !PassLevel::bWin && iBubbleCount > 0;
}

// Takes one bubble off without a lower limit, so during play a caller should have asked
// CheckBubble first. After a win the count still goes down, but RBubbleSum and the warnings are
// left alone.
void LevelManager::CutBubble() {
    if (!bstartbubble) {
        bstartbubble = true;
        Services::Get().Event("LevelLog:StartLevel1Bubble:" + std::to_string(iNowSelectLevelIndex));
    }
    --iBubbleCount;
    BoardHud::LoadBubbleCount(true);
    if (PassLevel::bWin) return;
    ++RBubbleSum;
    // isNew lets this happen once per load, even if added bubbles bring the count back above 10. A
    // level that starts with 10 goes straight to 9 and passes it by.
    if (iBubbleCount == 10 && isNew) {
        isNew = false;
        if (SoundController::action) SoundController::action->playNow("b_remain_10_bubbles", false, 300);
        BoardHud::LowBubblesWarning();
    }
    if (iBubbleCount == 5 && PassLevel::action) PassLevel::action->Liuhan();
}

void LevelManager::CutLove() {
    if (UserManager::Instance()->getLoveInfinite() > 0) return;
    auto* s = TestScript::Instance();
    const std::string key = DataManager::SDBNO + "DB_LoveCount";
    s->SetInt(key, s->GetInt(key, 0) - 1);
}

void LevelManager::AddLove(int iCount) {
    if (iCount < 1) return;
    auto* s = TestScript::Instance();
    const std::string countKey = DataManager::SDBNO + "DB_LoveCount";
    const std::string fullKey = DataManager::SDBNO + "DB_FullLoveTime";
    const int cur = s->GetInt(countKey, 0);
    const int room = 5 - cur;
    const int k = std::min(iCount, room);
    // Below the maximum a life is given as time: with cur 3 and iCount 4 there is room for 2, so
    // the full-refill instant moves 2 * ResTime earlier and the other 2 are dropped. At the
    // maximum or above the count is written instead, 5 and 2 giving 7.
    if (cur < DataManager::Instance()->iLoveMaxAll) {
        // The count itself is derived from the refill instant at the next recomputation.
        s->SetInt(fullKey, s->GetInt(fullKey, 0) - ResTime * k);
    } else {
        s->SetInt(countKey, cur + iCount);
    }
}
