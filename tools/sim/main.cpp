// hexpop-sim: plays one level headless in the real level scene and prints, for every action, one JSON
// object with what happened — and a last one with the result.
//
//   hexpop-sim --level <id or path> [--seed N] [--rotation K] [--data-dir DIR] [--stock N] <actions...>
//   --stock N puts N of each in-level booster into the player's stock before play; --id N plays a level
//   file as level N (10001.. a dare stage, 80000 a boss run). --pictures DIR plays in a window (run it
//   under xvfb-run) and saves what each action looks like as it plays out, and the end.
//   actions: --shot DEG (90 = straight up) | --shot-at ROW,COL | --swap
//            | --booster T (tap in-level booster button T = 1..3)
//            | --pre T (pre-level booster T = 0..3, before the first shot)
//            | --bucket N (tap bucket N = 1, 2, 4, 5)
// After the last action a won level runs through its win sequence to the result, a lost one to its
// out-of-shots hand-off.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "board/BoardPlayer.h"
#include "data/DataTable.h"
#include "engine/Log.h"

namespace {
int Usage(const std::string& error) {
    std::fprintf(
        stderr,
        "hexpop-sim: %s\n"
        "usage: hexpop-sim --level <id or path> [--seed N] [--rotation 0..4] [--data-dir DIR] [--stock N] "
        "[--id N]\n"
        "                  [--shot DEG | --shot-at ROW,COL | --swap | --booster 1..3 | --pre 0..3 |\n"
        "                   --bucket 1|2|4|5]...\n",
        error.c_str());
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    BoardPlayer::Options opt;
    bool haveLevel = false;
    std::vector<BoardPlayer::Action> actions;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--level") {
            if (!value(opt.level)) return Usage("--level needs a level id or a file");
            haveLevel = true;
        } else if (a == "--seed") {
            if (!value(v)) return Usage("--seed needs a number");
            try {
                opt.seed = std::stoull(v);
            } catch (...) {
                return Usage("--seed needs a whole number");
            }
        } else if (a == "--rotation") {
            if (!value(v)) return Usage("--rotation needs 0..4");
            auto r = ParseInt(v);
            if (!r || *r < 0 || *r > 4) return Usage("--rotation needs 0..4");
            opt.rotation = *r;
        } else if (a == "--id") {
            if (!value(v)) return Usage("--id needs a level id");
            auto n = ParseInt(v);
            if (!n || *n < 1) return Usage("--id needs a level id (10001.. dare stages, 80000 a boss run)");
            opt.levelId = *n;
        } else if (a == "--pictures") {
            if (!value(opt.picturesDir)) return Usage("--pictures needs a folder");
            opt.window = true;
        } else if (a == "--stock") {
            if (!value(v)) return Usage("--stock needs a number");
            auto n = ParseInt(v);
            if (!n || *n < 0 || *n > 99) return Usage("--stock needs 0..99");
            opt.stock = *n;
        } else if (a == "--data-dir") {
            if (!value(opt.dataDir)) return Usage("--data-dir needs a folder");
        } else {
            BoardPlayer::Action act;
            std::string error;
            if (!BoardPlayer::ParseAction(argc, argv, i, act, error)) return Usage(error);
            if (act.kind == BoardPlayer::Action::Kind::PreBooster)
                for (const auto& before : actions)
                    if (before.kind == BoardPlayer::Action::Kind::Shot ||
                        before.kind == BoardPlayer::Action::Kind::ShotAt)
                        return Usage(
                            "--pre is a booster chosen before the level: give it before the first shot");
            actions.push_back(act);
        }
    }
    if (!haveLevel) return Usage("--level is required");
    hx::Log::SetQuiet(true);
    BoardPlayer player;
    std::string error;
    if (!player.Start(opt, error)) {
        std::fprintf(stderr, "hexpop-sim: %s\n", error.c_str());
        std::cout << nlohmann::ordered_json{{"result", "error"}, {"error", error}}.dump() << std::endl;
        return 1;
    }
    for (const auto& act : actions) std::cout << player.Play(act).dump() << std::endl;
    player.Finish();
    std::cout << player.Result().dump() << std::endl;
    player.Stop();
    return 0;
}
