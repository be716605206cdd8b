// hexpop-sim: plays one level headless in the real level scene and prints, for every action, one JSON
// object with what happened — and a last one with the result.
//
//   hexpop-sim --level <id or path> [--seed N] [--rotation K] [--data-dir DIR] <actions...>
//   actions: --shot DEG (90 = straight up) | --shot-at ROW,COL | --swap
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "board/BoardPlayer.h"
#include "data/DataTable.h"
#include "engine/Log.h"

namespace {
int Usage(const std::string& error) {
    std::fprintf(stderr,
                 "hexpop-sim: %s\n"
                 "usage: hexpop-sim --level <id or path> [--seed N] [--rotation 0..4] [--data-dir DIR]\n"
                 "                  [--shot DEG | --shot-at ROW,COL | --swap]...\n",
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
        } else if (a == "--data-dir") {
            if (!value(opt.dataDir)) return Usage("--data-dir needs a folder");
        } else {
            BoardPlayer::Action act;
            std::string error;
            if (!BoardPlayer::ParseAction(argc, argv, i, act, error)) return Usage(error);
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
    std::cout << player.Result().dump() << std::endl;
    player.Stop();
    return 0;
}
