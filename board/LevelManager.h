#pragma once
// LevelManager: the level being played. It finds the level file, reads it strictly, and turns it into
// the per-level state the board is built from (cell lists, random-kind table, shot budget, star
// thresholds, bucket flags, goal); it keeps the level's counters and the hand-over flags between the
// map and the level scene, the failure help that makes a level easier after repeated losses, and the
// lives operations that spend and grant lives.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/BUBBLEDATA.h"
#include "frame/Singleton.h"

class LevelManager : public Singleton<LevelManager> {
  public:
    static constexpr int iMaxLevelID = 850;

    /// One entry of the random-kind table: a bubble key and its weight "P".
    struct LevelObject {
        std::string key;
        int32_t value = 0;
        bool operator==(const LevelObject&) const = default;
    };

    /// Everything a level file says, read and checked before any of it is applied.
    struct LevelDocument {
        int BallNumber = 0;
        int star1 = 0, star2 = 0, star3 = 0;
        int R1 = 0, R2 = 0, R3 = 0, R4 = 0;
        int Gang[5] = {0, 0, 0, 0, 0};
        int Type = 0, Number = 0;
        std::vector<LevelObject> ObjChance;
        std::vector<BUBBLEDATA> bubble, sub, qmsub, down;
        nlohmann::json json;
    };

    // ---- selection and run-wide state ----
    int iNowSelectLevelIndex = 1;
    int ResTime = 1800;  ///< seconds of refill per life
    int iNowScore = 0;   ///< score of the play (kept by the HUD)
    int iFailure = 0;
    int iFailureAll = 0;  ///< level loads since the program started
    int dareIndex = 0;
    std::vector<int> dareLevels;
    bool bOpenPlay = false;
    bool bOpenNewLevel = false;
    bool bWwwDataFlag = false;

    // ---- per-level state, reset by every load ----
    nlohmann::json dJsonData;
    int iBubbleCount = 0;  ///< shots left
    int iBubbleCountOver = 0;
    int iLevelType = 0, iLevelCount = 0;
    int star1 = 0, star2 = 0, star3 = 0;
    int G1 = 0, G2 = 0, G3 = 0, G4 = 0, G5 = 0;
    int R1 = 0, R2 = 0, R3 = 0, R4 = 0;
    int RBubbleSum = 0;
    int iNowStar = 0;
    int ijiesuanScore = 1000;
    bool bstartbubble = false;
    bool bflylevel = false;
    std::vector<LevelObject> gemSpawnChance;
    std::vector<BUBBLEDATA> LTbubble, LTsub, Lqmsub, LTDown, LTbubbleBoss;
    bool bBossHuang = false;
    bool bBossHuangReward = false;
    int bBossHuang3Change = 0;
    bool bLoadOver = false;
    bool isNew = false;

    // ---- level-flow flags, cleared by every load ----
    bool bExit = false, bFirstInMap = false, bRstart = false, bLastWin = false, bLoseGame = false,
         bGoNextMap = false;

    // ---- loading ----
    /// Loads level `iLevelID`, or the selected level for -1. False when the file is missing or
    /// malformed: then `sLoadError` names the file and the member, and the board must not be built.
    bool LoadLevelData(int iLevelID);
    std::string sLoadError;
    /// A file on disk read in place of the level's resource (the headless runner and tests). "" = none.
    static inline std::string sLevelFileOverride;

    /// "Level_" + id, with "_1" unless the id is below 102, a dare stage or a boss level.
    static std::string LevelFileName(int iLevelID);
    /// Reads and checks a level document. `where` names it in the error ("Data/level/Level_3").
    static bool ParseLevelDocument(const std::string& where, std::string text, LevelDocument& out,
                                   std::string& error);

    /// True for bucket 1..5 whose flag is exactly 1.
    bool GetGangSkill(int iGangID) const;
    /// The failure help: more shots, free boosters and a bucket after repeated losses on a level.
    void FailedGoGame();

    // ---- shots ----
    /// Shots remain and the level is not won.
    bool CheckBubble() const;
    /// One shot fired.
    void CutBubble();

    // ---- lives ----
    /// Spends one life at level start (nothing while unlimited lives run).
    void CutLove();
    /// Grants lives: below the maximum it moves the refill instant; at or above it adds directly.
    void AddLove(int iCount);
};
