#pragma once
// BoardPlayer: plays a level headless the way a player's finger would — the real start-up, the real
// level scene, pointer events injected through the input queue — and reports what each action did.
// The headless runner `hexpop-sim`, the tests and the benchmarks drive the board through it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class BoardPlayer {
  public:
    struct Options {
        std::string level = "1";  ///< a level id, or the path of a level file
        uint64_t seed = 1;
        int rotation = -1;          ///< forces the colour rotation 0..4; -1 draws it
        std::string dataDir;        ///< save folder; "" = a fresh temporary one
        double settleSeconds = 60;  ///< game time an action may take to come to rest
        int stock = 0;              ///< in-level boosters of each type put in the player's stock first
        int levelId = 0;            ///< the level id a level file plays as (dare stages, boss levels); 0 = 1
        bool window = false;        ///< play in a 720 x 1280 window instead of headless
        std::string picturesDir;    ///< with a window: pictures of every action and of the end here
    };
    struct Action {
        enum class Kind { Shot, ShotAt, Swap, Booster, PreBooster, Bucket } kind = Kind::Shot;
        float degrees = 90;    ///< Shot: from the positive x axis, 90 = straight up
        int row = 0, col = 0;  ///< ShotAt: the cell aimed at
        int value = 0;         ///< Booster: button type 1..3; PreBooster: 0..3; Bucket: 1, 2, 4 or 5
        std::string Describe() const;
    };

    BoardPlayer() = default;
    ~BoardPlayer();
    BoardPlayer(const BoardPlayer&) = delete;
    BoardPlayer& operator=(const BoardPlayer&) = delete;

    /// Reads "--shot DEG", "--shot-at ROW,COL", "--swap", "--booster T", "--pre T" or "--bucket N" at
    /// argv[i] (advancing i); false with `error`.
    static bool ParseAction(int argc, char** argv, int& i, Action& out, std::string& error);

    /// Starts the game, enters the level and taps through the opening pan and the ready banner.
    /// False with `error` when the game cannot start or the level cannot be loaded.
    bool Start(const Options& opt, std::string& error);
    /// Plays one action and waits for the board to settle; returns what happened.
    nlohmann::ordered_json Play(const Action& a);
    /// Lets a won level run through its banner, clear-out and bonus to the result, and a lost one to
    /// its out-of-shots hand-off (at most `seconds` of game time).
    void Finish(double seconds = 60);
    /// The end of the play: won, out of shots, or still going, with the score, the stars and the
    /// screens the level asked for.
    nlohmann::ordered_json Result() const;
    /// Every occupied cell: row, col, key and covers.
    static nlohmann::ordered_json BoardCells();
    /// True when nothing on the board is moving and a shot could be taken (or the level is over).
    static bool Settled();
    void Stop();

    /// Runs frames until `pred` holds or `seconds` of game time pass; false on time-out.
    static bool RunUntil(const std::function<bool()>& pred, double seconds);

    double gameSecondsPlayed() const;

  private:
    void Tap(float x, float y);
    void Picture(const std::string& name);
    int actionIndex_ = 0;
    bool started_ = false;
    std::string tempDir_;
    size_t soundsSeen_ = 0;
    std::vector<std::string> finishEvents_;
    std::string handoff_;
    double startTime_ = 0;
    Options opt_;
};
